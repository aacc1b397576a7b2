#include "buffers/auto_increment.h"

#include "buffers/buffer.h"

#include <algorithm>
#include <cstdio>

namespace buffers {

namespace {

constexpr std::uint32_t kBase[] = {256, 16, 10, 26};

bool isHexUpper(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

std::uint8_t sanitizeDigit(std::uint32_t format, std::uint8_t c)
{
    switch (format) {
    case TAutoIncrement::AsciiHex:
        if (c >= 'a' && c <= 'f')
            return static_cast<std::uint8_t>(c - 'a' + 'A');
        return isHexUpper(c) ? c : '0';
    case TAutoIncrement::AsciiDecimal:
        return (c >= '0' && c <= '9') ? c : '0';
    case TAutoIncrement::Modulo26:
        return (c >= 'A' && c <= 'Z') ? c : 'A';
    default:
        return c;
    }
}

std::uint32_t digitValue(std::uint32_t format, std::uint8_t c)
{
    switch (format) {
    case TAutoIncrement::AsciiHex:
        return c <= '9' ? c - '0' : c - 55u;
    case TAutoIncrement::AsciiDecimal:
        return c - static_cast<std::uint32_t>('0');
    case TAutoIncrement::Modulo26:
        return c - static_cast<std::uint32_t>('A');
    default:
        return c;
    }
}

std::uint8_t digitOf(std::uint32_t format, std::uint32_t v)
{
    switch (format) {
    case TAutoIncrement::AsciiHex:
        return static_cast<std::uint8_t>("0123456789ABCDEF"[v]);
    case TAutoIncrement::AsciiDecimal:
        return static_cast<std::uint8_t>('0' + v);
    case TAutoIncrement::Modulo26:
        return static_cast<std::uint8_t>('A' + v);
    default:
        return static_cast<std::uint8_t>(v);
    }
}

} // namespace

TAutoIncrement::TAutoIncrement(std::uint32_t format, std::uint32_t start, std::uint32_t end, const TBuffer& buffer)
    : format_(format), start_(start), end_(end), step_(0), buffer_(nullptr)
{
    const std::int64_t size = buffer.size();
    valid_ = format <= Modulo26 && std::max(start, end) < size;
    if (!valid_)
        return;
    const std::uint32_t span = (start < end ? end - start : start - end) + 1;
    digits_.resize(std::min(span, kMaxDigits));
}

TAutoIncrement::TAutoIncrement(std::uint32_t format, std::uint32_t start, std::uint32_t end, std::uint32_t step,
                               TBuffer* buffer)
    : TAutoIncrement(format, start, end, *buffer)
{
    step_ = step;
    buffer_ = buffer;
    if (!valid_)
        return;
    load();
    sanitize();
    store();
    text_ = buildText();
}

std::int32_t TAutoIncrement::addressOf(std::uint32_t k) const
{
    return static_cast<std::int32_t>(start_ < end_ ? start_ + k : start_ - k);
}

void TAutoIncrement::loadFrom(const TBuffer& buffer)
{
    for (std::uint32_t k = 0; k < length(); ++k)
        digits_[k] = buffer.getByte(addressOf(k));
}

void TAutoIncrement::load()
{
    if (valid_)
        loadFrom(*buffer_);
}

void TAutoIncrement::store()
{
    if (!valid_)
        return;
    for (std::uint32_t k = 0; k < length(); ++k)
        buffer_->setByte(addressOf(k), digits_[k]);
}

void TAutoIncrement::sanitize()
{
    for (auto& d : digits_)
        d = sanitizeDigit(format_, d);
}

// Bytes changed in the buffer since the last store are put into the format first, so
// every digit has a value below the base.
void TAutoIncrement::increment()
{
    if (!valid_)
        return;
    load();
    sanitize();
    const std::uint32_t base = kBase[format_];
    std::uint64_t carry = step_;
    for (std::uint32_t k = 0; k < length() && carry != 0; ++k) {
        const std::uint64_t v = carry + digitValue(format_, digits_[k]);
        digits_[k] = digitOf(format_, static_cast<std::uint32_t>(v % base));
        carry = v / base;
    }
    store();
}

std::string TAutoIncrement::buildText() const
{
    std::string text;
    for (std::uint32_t i = 0; i < length(); ++i) {
        const std::uint8_t d = digits_[start_ < end_ ? i : length() - 1 - i];
        if (format_ == Binary) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", d);
            text += hex;
        } else {
            text += static_cast<char>(d);
        }
    }
    return text;
}

std::string TAutoIncrement::statusText(std::uint32_t format, std::uint32_t start, std::uint32_t end,
                                       const TBuffer& buffer)
{
    TAutoIncrement copy(format, start, end, buffer);
    if (!copy.valid_)
        return {};
    copy.loadFrom(buffer);
    copy.sanitize();
    return copy.buildText();
}

} // namespace buffers
