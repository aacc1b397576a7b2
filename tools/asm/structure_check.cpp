#include "tools/asm/structure_check.h"

#include <algorithm>

namespace tools {

namespace {

using enum programmer::SourceOp;

bool opensLoop(programmer::SourceOp op) { return op == kWhile || op == kWhileD || op == kRepeat; }

} // namespace

bool StructureCheck::top(std::initializer_list<programmer::SourceOp> ops) const
{
    return !open_.empty() && std::find(ops.begin(), ops.end(), open_.back().op) != ops.end();
}

bool StructureCheck::accept(programmer::SourceOp op, std::size_t where)
{
    switch (op) {
    case kIf: case kIfD: case kWhile: case kWhileD: case kRepeat: case kPinLoop:
        open_.push_back({op, where});
        return true;
    case kElse:
        if (!top({kIf, kIfD}))
            return false;
        open_.back().op = kElse;
        return true;
    case kEndIf:
        if (!top({kIf, kIfD, kElse}))
            return false;
        break;
    case kEndWhile:
        if (!top({kWhile, kWhileD}))
            return false;
        break;
    case kUntil: case kUntilD:
        if (!top({kRepeat}))
            return false;
        break;
    case kEndPinLoop:
        if (!top({kPinLoop}))
            return false;
        break;
    case kBreak: case kContinue:
        return std::any_of(open_.begin(), open_.end(), [](const Open& o) { return opensLoop(o.op); });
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
