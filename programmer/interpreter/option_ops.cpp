// Ops on the fields of the operation options and the configuration block.
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"

namespace programmer::interp {

namespace {

// Sel 0 is the operation options in the kernel header, any other the configuration block (none
// when the device has none).
OptionRecordT* record(TKernel& kernel, std::uint16_t sel)
{
    if (sel == 0)
        return &kernel.header().options.options;
    return kernel.configBlock() ? &*kernel.configBlock() : nullptr;
}

void setField(OptionRecordT* r, std::uint16_t kind, std::uint32_t idx, std::uint32_t x)
{
    if (!r || idx >= kOptionItems)
        return;
    switch (kind) {
    case 0:
        r->checkValues = x ? (r->checkValues | 1u << idx) : (r->checkValues & ~(1u << idx));
        return;
    case 1: r->radio[idx] = static_cast<std::uint16_t>(x); return;
    case 2: r->num[idx] = x; return;
    default: return;
    }
}

std::uint32_t field(const OptionRecordT* r, std::uint16_t kind, std::uint32_t idx)
{
    if (!r || idx >= kOptionItems)
        return 0;
    switch (kind) {
    case 0: return (r->checkValues >> idx) & 1u;
    case 1: return r->radio[idx];
    case 2: return r->num[idx];
    default: return 0;
    }
}

} // namespace

void Frame::optionOps(Op op)
{
    OptionRecordT* r = record(kernel_, word());
    const std::uint16_t kind = word();
    const bool idxFromBuffer = op == Op::kSetFieldI || op == Op::kSetFieldIB || op == Op::kGetFieldI;
    const std::uint32_t idx = idxFromBuffer ? buffer(word())[0] : word();
    if (op == Op::kGetField || op == Op::kGetFieldI) {
        storeU32(buffer(word()), field(r, kind, idx));
        return;
    }
    const std::uint32_t x = (op == Op::kSetFieldB || op == Op::kSetFieldIB) ? loadU32(buffer(word())) : word();
    setField(r, kind, idx, x);
}

} // namespace programmer::interp
