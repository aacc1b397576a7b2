// The Xilinx address data in its object-stream form, from bytes laid out by hand.
#include "buffers/xilinx/xilinx_addr_data.h"
#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "framework/streams/registry.h"
#include "tests/buffers/buffer_bytes.h"
#include "tests/programmer/fixtures/family_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

using listingtest::cat;
using listingtest::record;
using testing_buffers::littleEndian;

Bytes group(std::uint16_t value, std::uint32_t mask, const std::vector<std::uint16_t>& addresses, int n = -1)
{
    const std::size_t count = n < 0 ? addresses.size() : static_cast<std::size_t>(n);
    Bytes f = cat({littleEndian(value, 2), littleEndian(mask, 4), littleEndian(count, 2)});
    for (const std::uint16_t a : addresses)
        f = cat({f, littleEndian(a, 2)});
    return record("TXAddrUnit", f);
}

Bytes addressData(const std::vector<Bytes>& groups, std::uint16_t total)
{
    // count, limit, delta
    Bytes list = cat({littleEndian(groups.size(), 4), littleEndian(groups.size(), 4), littleEndian(10, 4)});
    for (const Bytes& g : groups)
        list = cat({list, g});
    // No second object, then the total.
    return record("TXilinxAddrData", {record("TXAddrCollection", list), Bytes{0}, littleEndian(total, 2)});
}

class XilinxAddrData : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& r = framework::streamRegistry();
        r.add<buffers::TXAddrUnit>();
        r.add<buffers::TXAddrCollection>();
        r.add<buffers::TXilinxAddrData>();
    }
};

TEST_F(XilinxAddrData, ReadsBackAndWritesBackByteForByte)
{
    const Bytes stored = addressData({group(1, 0xFF, {0x10, 0x11, 0x12}), group(2, 0x0F0F, {0x200, 0x7FFF})}, 5);
    framework::ipstream is(stored);
    auto obj = is.readObject();
    ASSERT_TRUE(is.ok()) << is.error();
    const auto* data = dynamic_cast<const buffers::TXilinxAddrData*>(obj.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->total(), 5);
    EXPECT_EQ(data->second(), nullptr);
    ASSERT_EQ(data->groups().count(), 2);
    EXPECT_EQ(data->groups().group(0).value, 1);
    EXPECT_EQ(data->groups().group(0).mask, 0xFFu);
    EXPECT_EQ(data->groups().group(0).addresses, (std::vector<std::uint16_t>{0x10, 0x11, 0x12}));
    EXPECT_EQ(data->groups().group(1).mask, 0x0F0Fu);
    EXPECT_EQ(data->groups().group(1).addresses, (std::vector<std::uint16_t>{0x200, 0x7FFF}));
    framework::opstream os;
    os.writeObject(data);
    EXPECT_EQ(os.bytes(), stored);
}

TEST_F(XilinxAddrData, AnEmptyGroupAndASecondObjectOfAnyClass)
{
    Bytes stored = addressData({group(3, 1, {})}, 0);
    // The second object: a group standing in for any registered class.
    const Bytes second = group(9, 9, {9});
    stored.erase(stored.end() - 4);
    stored.insert(stored.end() - 3, second.begin(), second.end());
    framework::ipstream is(stored);
    auto obj = is.readObject();
    ASSERT_TRUE(is.ok()) << is.error();
    const auto& data = dynamic_cast<const buffers::TXilinxAddrData&>(*obj);
    EXPECT_TRUE(data.groups().group(0).addresses.empty());
    ASSERT_NE(data.second(), nullptr);
    framework::opstream os;
    os.writeObject(&data);
    EXPECT_EQ(os.bytes(), stored);
}

TEST_F(XilinxAddrData, RefusesWhatTheBytesDoNotHold)
{
    struct Case { const char* name; Bytes bytes; const char* error; };
    const Case cases[] = {
        {"n past the object's bytes", addressData({group(1, 1, {1, 2}, 40000)}, 2), "40000 addresses where"},
        {"no groups", record("TXilinxAddrData", {0, 0, 0, 0}), "null item where TXAddrCollection is expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framework::ipstream is(c.bytes);
        EXPECT_EQ(is.readObject(), nullptr);
        EXPECT_NE(is.error().find(c.error), std::string::npos) << is.error();
    }
}

} // namespace
