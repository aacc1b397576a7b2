#include "programmer/devcode/pin_code.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

namespace programmer {

namespace {

constexpr std::int16_t kGroundList = 1;
constexpr std::int16_t kSupplyList = 2;
constexpr std::int16_t kNoConnectList = 3;
constexpr int kWordLines = 24;

} // namespace

TPinCode::TPinCode(std::int8_t pinCount, std::vector<PinGroup> groups, std::vector<SinglePin> singles)
    : pinCount_(pinCount), groups_(std::move(groups)), singles_(std::move(singles))
{
    computeMasks();
}

void TPinCode::read(framework::ipstream& is)
{
    groups_.clear();
    singles_.clear();
    const std::size_t at = is.offset();
    pinCount_ = is.readI8();
    const std::int8_t groupCount = is.readI8();
    const std::int8_t singleCount = is.readI8();
    if (!is.ok())
        return;
    if (pinCount_ < 1 || pinCount_ > kSocketLines)
        return is.failAt(at, "pin count " + std::to_string(pinCount_) + " outside 1 to 48");
    if (groupCount < 0 || singleCount < 0)
        return is.failAt(at + 1, "negative group or single-pin count");
    const auto checkPin = [&](std::size_t where, std::uint8_t pin) {
        if (pin != kPlaceholderPin && pin + lineOffset() >= kSocketLines)
            is.failAt(where, "pin " + std::to_string(pin + 1) + " outside the socket");
    };
    for (int g = 0; g < groupCount && is.ok(); ++g) {
        PinGroup group;
        group.listIndex = is.readI16();
        const std::size_t lengthAt = is.offset();
        const std::int16_t length = is.readI16();
        if (is.ok() && (length < 0 || length > kMaxGroupPins))
            return is.failAt(lengthAt, "pin group of " + std::to_string(length) + " pins, 0 to 47 allowed");
        const std::size_t pinsAt = is.offset();
        group.pins = is.readBytes(static_cast<std::size_t>(std::max<std::int16_t>(length, 0)));
        for (std::size_t k = 0; k < group.pins.size() && is.ok(); ++k)
            checkPin(pinsAt + k, group.pins[k]);
        groups_.push_back(std::move(group));
    }
    for (int s = 0; s < singleCount && is.ok(); ++s) {
        SinglePin single;
        single.index = is.readI16();
        const std::size_t pinAt = is.offset();
        single.pin = is.readU8();
        single.reserved = is.readU8();
        if (is.ok())
            checkPin(pinAt, single.pin);
        singles_.push_back(single);
    }
    if (is.ok())
        computeMasks();
}

void TPinCode::write(framework::opstream& os) const
{
    if (groups_.size() > kMaxPinEntries || singles_.size() > kMaxPinEntries)
        return os.fail("more than 127 pin groups or single pins");
    os.writeI8(pinCount_);
    os.writeI8(static_cast<std::int8_t>(groups_.size()));
    os.writeI8(static_cast<std::int8_t>(singles_.size()));
    for (const PinGroup& g : groups_) {
        os.writeI16(g.listIndex);
        os.writeI16(static_cast<std::int16_t>(g.pins.size()));
        os.writeBytes(g.pins);
    }
    for (const SinglePin& s : singles_) {
        os.writeI16(s.index);
        os.writeU8(s.pin);
        os.writeU8(s.reserved);
    }
}

const PinGroup* TPinCode::lastGroup(std::int16_t listIndex) const
{
    const PinGroup* found = nullptr;
    for (const PinGroup& g : groups_)
        if (g.listIndex == listIndex)
            found = &g;
    return found;
}

void TPinCode::setLine(SocketMask& mask, int line, bool on) const
{
    if (line < 0 || line >= kSocketLines)
        return;
    const std::uint32_t bit = line < kWordLines ? 1u << (kWordLines - 1 - line) : 1u << (line - kWordLines);
    std::uint32_t& word = mask[line < kWordLines ? 0 : 1];
    word = on ? word | bit : word & ~bit;
}

void TPinCode::setPins(SocketMask& mask, const PinGroup* group, bool on) const
{
    if (!group)
        return;
    for (std::uint8_t pin : group->pins)
        if (pin != kPlaceholderPin)
            setLine(mask, pin + lineOffset(), on);
}

void TPinCode::computeMasks()
{
    device_ = outside_ = ground_ = supply_ = SocketMask{};
    if (pinCount_ < 1 || pinCount_ > kSocketLines)
        return;
    const int first = lineOffset();
    for (int line = 0; line < kSocketLines; ++line)
        setLine(line >= first && line < first + pinCount_ ? device_ : outside_, line, true);
    setPins(device_, lastGroup(kNoConnectList), false);
    setPins(ground_, lastGroup(kGroundList), true);
    setPins(supply_, lastGroup(kSupplyList), true);
}

} // namespace programmer
