/*
 * Converts the current-device record to and from its fixed 67-byte layout and holds the two
 * records shared by the whole program. encode and decode step through the bytes with a Writer and
 * a Reader that each keep a running position, so the two must visit the fields in the same order
 * and widths. The sizes add up as 23 + 24 for the names, 4 x 2, 2 x 4 and 2 x 2.
 */
#include "programmer/devlib/dev_record.h"

#include <algorithm>

namespace programmer {

namespace {

class Writer {
public:
    explicit Writer(std::array<std::uint8_t, DevRecordT::kSize>& b) : b_(b) {}
    // Does not check the length: encode has already made sure that s is shorter than field. The
    // padding depends on the array having been zeroed.
    void name(const std::string& s, std::size_t field)
    {
        std::copy(s.begin(), s.end(), b_.begin() + static_cast<std::ptrdiff_t>(at_));
        at_ += field;   // the rest stays NUL
    }
    // Low byte first: 0x1234 with width 2 is stored as 34 12 (hex).
    void number(std::uint32_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            b_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }

private:
    std::array<std::uint8_t, DevRecordT::kSize>& b_;
    std::size_t at_ = 0;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t, DevRecordT::kSize> b) : b_(b) {}
    std::string name(std::size_t field)
    {
        const auto first = b_.begin() + static_cast<std::ptrdiff_t>(at_);
        // The search stops before the field's last byte, so a vendor field with no NUL gives 22
        // characters and never runs into the device name.
        const auto last = first + static_cast<std::ptrdiff_t>(field - 1);   // forced terminator
        at_ += field;
        return std::string(first, std::find(first, last, 0));
    }
    std::uint32_t number(int width)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= std::uint32_t{b_[at_++]} << (8 * i);
        return v;
    }

private:
    std::span<const std::uint8_t, DevRecordT::kSize> b_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<std::array<std::uint8_t, DevRecordT::kSize>> DevRecordT::encode() const
{
    // Using >= leaves room for at least one NUL in each field.
    if (vendor.size() >= kVendorField || device.size() >= kDeviceField)
        return std::nullopt;
    std::array<std::uint8_t, kSize> b{};
    Writer w(b);
    w.name(vendor, kVendorField);
    w.name(device, kDeviceField);
    for (std::uint16_t v : {familyIndex, codeId, manCode, devCode})
        w.number(v, 2);
    w.number(type, 4);
    w.number(adapter, 4);
    w.number(note, 2);
    w.number(reqMask, 2);
    return b;
}

DevRecordT DevRecordT::decode(std::span<const std::uint8_t, kSize> bytes)
{
    Reader r(bytes);
    DevRecordT rec;
    rec.vendor = r.name(kVendorField);
    rec.device = r.name(kDeviceField);
    rec.familyIndex = static_cast<std::uint16_t>(r.number(2));
    rec.codeId = static_cast<std::uint16_t>(r.number(2));
    rec.manCode = static_cast<std::uint16_t>(r.number(2));
    rec.devCode = static_cast<std::uint16_t>(r.number(2));
    rec.type = r.number(4);
    rec.adapter = r.number(4);
    rec.note = static_cast<std::uint16_t>(r.number(2));
    rec.reqMask = static_cast<std::uint16_t>(r.number(2));
    return rec;
}

// type and adapter are reinterpreted as unsigned, so -1 becomes 0xFFFFFFFF; note keeps only its
// low 16 bits.
void copyDeviceNumbers(DevRecordT& record, const TDevice& device)
{
    record.familyIndex = device.familyIndex;
    record.codeId = device.codeId;
    record.manCode = device.manCode;
    record.devCode = device.devCode;
    record.type = static_cast<std::uint32_t>(device.type);
    record.adapter = static_cast<std::uint32_t>(device.adapter);
    record.note = static_cast<std::uint16_t>(device.note);
    record.reqMask = device.reqMask;
}

namespace {

struct Records {
    DevRecordT current;
    DevRecordT working;
};

Records& records()
{
    // Built on the first call and kept until the program exits, so the references returned below
    // stay valid and every caller sees the same two records.
    static Records r;
    return r;
}

} // namespace

DevRecordT& currentDevRecord() { return records().current; }
DevRecordT& workingDevRecord() { return records().working; }

} // namespace programmer
