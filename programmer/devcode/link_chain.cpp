#include "programmer/devcode/link_chain.h"

#include "programmer/family/code_key.h"

#include <cstdio>
#include <cstring>

namespace programmer {

namespace {

std::string format2(const char* format, const std::string& a, const std::string& b)
{
    const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, format, a.c_str(), b.c_str());
    return out;
}

} // namespace

std::string codeKey(int type, std::uint16_t id)
{
    return makeCodeKey(type, static_cast<std::int16_t>(id)).value_or("?");
}

std::unique_ptr<framework::TStreamable> LinkChain::loadAny(int type, std::uint16_t id)
{
    std::string why;
    auto obj = binder_.loadCodeObject(type, static_cast<std::int16_t>(id), why);
    if (obj)
        return obj;
    if (why.empty())
        error_ = format2(kObjectNotFoundText, codeKey(type, id), binder_.familyFileName());
    else
        refuse(type, id, why);
    return nullptr;
}

std::unique_ptr<framework::TStreamable> LinkChain::loadNamed(int type, std::uint16_t id, const char* className)
{
    auto obj = loadAny(type, id);
    if (obj && std::strcmp(obj->streamableName(), className) != 0) {
        wrongClass(type, id, obj->streamableName(), className);
        return nullptr;
    }
    return obj;
}

void LinkChain::wrongClass(int type, std::uint16_t id, const char* found, const char* wanted)
{
    refuse(type, id, std::string("object of class ") + found + ", " + wanted + " wanted");
}

bool LinkChain::refuse(int type, std::uint16_t id, std::string_view reason)
{
    error_ = format2(kDeviceDataErrorText, binder_.familyFileName(), codeKey(type, id) + ", " + std::string(reason));
    return false;
}

bool LinkChain::checkIndex(int type, std::uint16_t id, const char* what, int index, std::int16_t count)
{
    if (index >= 0 && index < count)
        return true;
    return refuse(type, id,
                  std::string(what) + " " + std::to_string(index) + " outside the kernel's " + std::to_string(count));
}

} // namespace programmer
