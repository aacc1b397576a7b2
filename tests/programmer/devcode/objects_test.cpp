// Every device-code class reads and writes its hand-listed field bytes, and refuses each cut and
// each bad value with a clear error.
#include "devcode_fixture.h"

#include "programmer/devcode/dev.h"

namespace {

using namespace programmer;
using devcodetest::CaseName;
using namespace devcodetest;
using listingtest::bytes;
using listingtest::cat;

const auto kDev = bytes({0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0xFF});
const auto kMem = cat({kDev, le32(0x8000), le16(8), le32(0x10000)});

std::vector<std::uint8_t> optionBlockBytes()
{
    std::vector<std::uint8_t> b(kOptionBlockSize);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 7);
    return b;
}

std::vector<std::uint8_t> configBytes()
{
    std::vector<std::uint8_t> b(kOptionRecordSize);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 3 + 1);
    return b;
}

struct Listing {
    const char* name;
    const char* cls;
    std::vector<std::uint8_t> fields;
};

std::vector<Listing> listings()
{
    return {
        {"TDev", "TDev", kDev},
        {"TMemDev", "TMemDev", kMem},
        {"TXilinxMemDev", "TXilinxMemDev", cat({kMem, le16(7)})},
        {"TDblBufMemDev", "TDblBufMemDev", cat({kMem, le32(0x100), le16(16)})},
        {"TPofDev", "TPofDev", cat({kDev, le16(0x0A00)})},
        {"TPofFuseDev", "TPofFuseDev", cat({kDev, le16(0x0A00), le16(0x0B)})},
        {"TLogDev with E-field", "TLogDev", cat({kDev, le16(2), le16(0x11), le16(0x12), le32(0x100), le16(0x13), le32(0x800)})},
        {"TLogDev without E-field", "TLogDev", cat({kDev, le16(1), le16(0x11), le32(0), le32(0x800)})},
        {"TFamCode with both blocks", "TFamCode",
         cat({le16(1), le16(1), le16(2), le16(0x1a), bytes({1, 0, 0, 0, 1, 0, 1, 0, 5, 0}), le16(1), optionBlockBytes(),
              le16(1), configBytes()})},
        {"TFamCode with none", "TFamCode", bytes({0, 0, 0, 0, 0, 0, 0, 0})},
        {"TWaveCode kind 0", "TWaveCode", cat({le32(0), le16(3), bytes({0xAA, 0xBB, 0xCC})})},
        {"TWaveCode kind 3", "TWaveCode", cat({le32(3), le16(2), bytes({5, 0})})},
        {"TWaveCode kind 6", "TWaveCode", cat({le32(6), le16(6), bytes({1, 0, 2, 0, 0xEE, 0xFF})})},
        {"TPinCode", "TPinCode", cat({bytes({28, 2, 1}), le16(1), le16(1), bytes({13}), le16(2), le16(2), bytes({27, 252}),
                                      le16(0), bytes({5, 0})})},
        {"TNCPinMap", "TNCPinMap", bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})},
    };
}

class DevCodeObjects : public ::testing::TestWithParam<Listing> {
protected:
    void SetUp() override { registerClasses(); }
};

TEST_P(DevCodeObjects, RoundTrip)
{
    const Listing& l = GetParam();
    std::string error;
    auto obj = readFields(l.cls, l.fields, error);
    ASSERT_NE(obj, nullptr) << error;
    EXPECT_STREQ(obj->streamableName(), l.cls);
    EXPECT_EQ(fieldsOf(*obj), l.fields);
}

TEST_P(DevCodeObjects, EveryCutIsRefused)
{
    const Listing& l = GetParam();
    for (std::size_t n = 0; n < l.fields.size(); ++n) {
        std::string error;
        const std::vector<std::uint8_t> cut(l.fields.begin(), l.fields.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(readFields(l.cls, cut, error), nullptr) << n;
        EXPECT_FALSE(error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, DevCodeObjects, ::testing::ValuesIn(listings()), CaseName());

TEST(DevCodeFields, ReadValues)
{
    registerClasses();
    std::string error;
    auto log = readAs<TLogDev>(listings()[7].fields, error);
    ASSERT_NE(log, nullptr) << error;
    EXPECT_EQ(log->fuseCodeCount, 1);
    EXPECT_EQ(log->eFieldSize, 0u);
    EXPECT_EQ(log->eFieldId, 0);
    EXPECT_EQ(log->fuseCount, 0x800u);
    auto mem = readAs<TMemDev>(kMem, error);
    ASSERT_NE(mem, nullptr) << error;
    EXPECT_EQ(mem->familyId, 0x0102);
    EXPECT_EQ(mem->pinId, 0x0304);
    EXPECT_EQ(mem->ncId, 0x0506);
    EXPECT_EQ(mem->blank, 0xFF);
    EXPECT_EQ(mem->size, 0x8000u);
    EXPECT_EQ(mem->width, 8);
    EXPECT_EQ(mem->bufferBytes, 0x10000u);
    auto fam = readAs<TFamCode>(listings()[8].fields, error);
    ASSERT_NE(fam, nullptr) << error;
    ASSERT_EQ(fam->functions().size(), 1u);
    EXPECT_EQ(fam->functions()[0].index, 2);
    EXPECT_EQ(fam->functions()[0].waveId, 0x1a);
    ASSERT_EQ(fam->variables().size(), 1u);
    EXPECT_EQ(fam->variables()[0].unit, 1);
    EXPECT_EQ(fam->variables()[0].parameter, 5);
    ASSERT_TRUE(fam->options() && fam->config());
    EXPECT_EQ(encodeOptionBlock(*fam->options())[1], 7);
}

struct BadValue {
    const char* name;
    const char* cls;
    std::vector<std::uint8_t> fields;
    const char* text;
};

std::vector<BadValue> badValues()
{
    const auto mem = [](long long size, int width, long long buffer) {
        return cat({kDev, le32(size), le16(width), le32(buffer)});
    };
    const auto log = [](int count, long long eSize, long long fuses) {
        std::vector<std::uint8_t> ids;
        for (int i = 0; i < std::clamp(count, 0, 12); ++i)
            ids = cat({ids, le16(i + 1)});
        return cat({kDev, le16(count), ids, le32(eSize), eSize ? le16(9) : bytes({}), le32(fuses)});
    };
    const auto pins = [](int n, int length, std::vector<std::uint8_t> list) {
        return cat({bytes({n, 1, 0}), le16(4), le16(length), list});
    };
    const auto var = [](std::vector<std::uint8_t> record) { return cat({le16(0), le16(1), record, le16(0), le16(0)}); };
    return {
        {"memory size 0", "TMemDev", mem(0, 8, 1), "device size 0"},
        {"width 0", "TMemDev", mem(1, 0, 1), "data width 0"},
        {"width 257", "TMemDev", mem(1, 257, 1), "data width 257"},
        {"width -1", "TMemDev", mem(1, -1, 1), "data width -1"},
        {"buffer 0", "TMemDev", mem(1, 8, 0), "buffer of 0 bytes"},
        {"buffer past 64 MB", "TMemDev", mem(1, 8, 0x4000001), "buffer of 67108865 bytes"},
        {"second width 0", "TDblBufMemDev", cat({kMem, le32(1), le16(0)}), "data width 0"},
        {"second buffer past 64 MB", "TDblBufMemDev", cat({kMem, le32(0x4000001), le16(8)}), "second buffer"},
        {"fuse-code count 0", "TLogDev", log(0, 0, 1), "fuse-code count 0"},
        {"fuse-code count 11", "TLogDev", log(11, 0, 1), "fuse-code count 11"},
        {"fuse-code count -1", "TLogDev", log(-1, 0, 1), "fuse-code count -1"},
        {"E-field past 16 MB", "TLogDev", log(1, 0x1000001, 1), "E-field of 16777217"},
        {"fuse count past 16 MB", "TLogDev", log(1, 0, 0x1000001), "fuse count 16777217"},
        {"negative code length", "TWaveCode", cat({le32(0), le16(-1)}), "code length -1"},
        {"C function of 1 byte", "TWaveCode", cat({le32(3), le16(1), bytes({5})}), "C function code of 1 bytes"},
        {"resident of 3 bytes", "TWaveCode", cat({le32(6), le16(3), bytes({1, 0, 2})}), "resident function code of 3"},
        {"resident body past", "TWaveCode", cat({le32(6), le16(5), bytes({1, 0, 2, 0, 9})}), "body of 2 bytes past the 1"},
        {"pin count 0", "TPinCode", pins(0, 0, {}), "pin count 0"},
        {"pin count 49", "TPinCode", pins(49, 0, {}), "pin count 49"},
        {"pin count -1", "TPinCode", pins(0xFF, 0, {}), "pin count -1"},
        {"group of 48", "TPinCode", pins(48, 48, std::vector<std::uint8_t>(48, 0)), "pin group of 48"},
        {"group of -1", "TPinCode", pins(48, -1, {}), "pin group of -1"},
        {"pin past line 47", "TPinCode", pins(28, 1, {38}), "pin 39 outside the socket"},
        {"pin byte 253", "TPinCode", pins(48, 1, {253}), "pin 254 outside the socket"},
        {"single pin past line 47", "TPinCode", cat({bytes({28, 0, 1}), le16(0), bytes({40, 0})}), "pin 41 outside"},
        {"negative function count", "TFamCode", cat({le16(-1), le16(0), le16(0), le16(0)}), "negative function"},
        {"negative variable count", "TFamCode", cat({le16(0), le16(-2), le16(0), le16(0)}), "negative function or variable"},
        {"counts past the data", "TFamCode", cat({le16(100), le16(0), le16(0), le16(0)}), "do not fit"},
        {"time unit 3", "TFamCode", var(bytes({1, 0, 0, 0, 0, 0, 3, 0, 1, 0})), "time unit 3"},
        {"DAC channel 4", "TFamCode", var(bytes({0, 0, 0, 0, 0, 0, 0xF4, 1, 4, 0})), "DAC channel 4"},
    };
}

class DevCodeBadValues : public ::testing::TestWithParam<BadValue> {
protected:
    void SetUp() override { registerClasses(); }
};

TEST_P(DevCodeBadValues, RefusedWithAClearError)
{
    const BadValue& b = GetParam();
    std::string error;
    EXPECT_EQ(readFields(b.cls, b.fields, error), nullptr);
    EXPECT_NE(error.find(b.text), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, DevCodeBadValues, ::testing::ValuesIn(badValues()), CaseName());

} // namespace
