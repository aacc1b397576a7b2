#include "programmer/records/option_records.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <algorithm>

namespace programmer {

void readOptionRecord(framework::ipstream& is, OptionRecordT& record)
{
    record.checkMask = is.readU32();
    record.radioMask = is.readU32();
    record.numMask = is.readU32();
    record.checkValues = is.readU32();
    for (auto& v : record.num)
        v = is.readU32();
    for (auto& v : record.radio)
        v = is.readU16();
}

void writeOptionRecord(framework::opstream& os, const OptionRecordT& record)
{
    os.writeU32(record.checkMask);
    os.writeU32(record.radioMask);
    os.writeU32(record.numMask);
    os.writeU32(record.checkValues);
    for (auto v : record.num)
        os.writeU32(v);
    for (auto v : record.radio)
        os.writeU16(v);
}

void readOptionBlock(framework::ipstream& is, OptionBlockT& block)
{
    block.menuMask = is.readU32();
    readOptionRecord(is, block.options);
}

void writeOptionBlock(framework::opstream& os, const OptionBlockT& block)
{
    os.writeU32(block.menuMask);
    writeOptionRecord(os, block.options);
}

namespace {

template <class T, void (*Read)(framework::ipstream&, T&)>
bool decodeSized(std::span<const std::uint8_t> bytes, std::size_t size, const char* what, T& out,
                 std::string& error)
{
    if (bytes.size() != size) {
        error = std::string(what) + " of " + std::to_string(bytes.size()) + " bytes, " + std::to_string(size) +
                " wanted";
        return false;
    }
    framework::ipstream is(bytes);
    T value;
    Read(is, value);
    out = value;
    return true;
}

template <std::size_t N, class T, void (*Write)(framework::opstream&, const T&)>
std::array<std::uint8_t, N> encodeSized(const T& value)
{
    framework::opstream os;
    Write(os, value);
    std::array<std::uint8_t, N> out{};
    std::copy_n(os.bytes().begin(), N, out.begin());
    return out;
}

} // namespace

bool decodeOptionRecord(std::span<const std::uint8_t> bytes, OptionRecordT& record, std::string& error)
{
    return decodeSized<OptionRecordT, readOptionRecord>(bytes, kOptionRecordSize, "option record", record, error);
}

bool decodeOptionBlock(std::span<const std::uint8_t> bytes, OptionBlockT& block, std::string& error)
{
    return decodeSized<OptionBlockT, readOptionBlock>(bytes, kOptionBlockSize, "option block", block, error);
}

std::array<std::uint8_t, kOptionRecordSize> encodeOptionRecord(const OptionRecordT& record)
{
    return encodeSized<kOptionRecordSize, OptionRecordT, writeOptionRecord>(record);
}

std::array<std::uint8_t, kOptionBlockSize> encodeOptionBlock(const OptionBlockT& block)
{
    return encodeSized<kOptionBlockSize, OptionBlockT, writeOptionBlock>(block);
}

} // namespace programmer
