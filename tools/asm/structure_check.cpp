#include "tools/asm/structure_check.h"

#include <algorithm>

namespace tools {

namespace {

bool opensWhile(std::uint8_t op) { return op == 97 || op == 98; }
constexpr std::uint8_t kElse = 95;
constexpr std::uint8_t kRepeat = 100;
constexpr std::uint8_t kPinLoop = 122;

} // namespace

bool StructureCheck::top(std::initializer_list<std::uint8_t> ops) const
{
    return !open_.empty() && std::find(ops.begin(), ops.end(), open_.back().op) != ops.end();
}

bool StructureCheck::accept(std::uint8_t op, std::size_t where)
{
    switch (op) {
    case 93: case 94: case 97: case 98: case kRepeat: case kPinLoop:
        open_.push_back({op, where});
        return true;
    case kElse:
        if (!top({93, 94}))
            return false;
        open_.back().op = kElse;
        return true;
    case 96:
        if (!top({93, 94, kElse}))
            return false;
        break;
    case 99:
        if (!top({97, 98}))
            return false;
        break;
    case 101: case 102:
        if (!top({kRepeat}))
            return false;
        break;
    case 123:
        if (!top({kPinLoop}))
            return false;
        break;
    case 103: case 104:
        return std::any_of(open_.begin(), open_.end(),
                           [](const Open& o) { return opensWhile(o.op) || o.op == kRepeat; });
    default: return true;
    }
    open_.pop_back();
    return true;
}

std::vector<std::size_t> StructureCheck::unclosed() const
{
    std::vector<std::size_t> at;
    for (const Open& o : open_)
        at.push_back(o.where);
    return at;
}

} // namespace tools
