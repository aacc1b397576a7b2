/*
 * Checks the stream form of single devices, vendors and vendor lists against byte sequences laid
 * out by hand. Writing and reading are each compared with the fixed bytes, so an error made
 * equally in both directions still shows. Classes are registered before each test, because the
 * reader has to create objects from the class names in the stream. The remaining tests cover
 * defaults, name lengths and the order of a vendor list.
 */
#include "tests/programmer/fixtures/family_listing.h"
#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/devlib/registration.h"
#include "programmer/devlib/vendor.h"

#include <gtest/gtest.h>

using programmer::TDevice;
using namespace listingtest;

namespace {

class DevLibObjects : public ::testing::Test {
protected:
    void SetUp() override { programmer::registerDevLibClasses(); }

    // Returns null when the object cannot be read, with the stream's reason in error. The error is
    // fetched after the read, as the read is what sets it.
    static std::unique_ptr<framework::TStreamable> read(const std::vector<std::uint8_t>& bytes, std::string& error)
    {
        framework::ipstream is(bytes);
        auto obj = is.readObject();
        error = is.error();
        return obj;
    }
};

TEST_F(DevLibObjects, DeviceListedBytes)
{
    TDevice d;
    d.name = "AT27C256R";
    d.familyIndex = 3;
    d.codeId = 0x1a;
    d.type = programmer::kTypeMpu;
    d.manCode = 0x1e;
    d.devCode = 0x8c;
    d.adapter = 105;
    d.note = 19;
    d.reqMask = 2;
    // After the name come eight 16-bit words, low byte first: family, code id, type, manufacturer
    // code, device code, adapter, note and requirement mask. The type stands before the two codes
    // here, unlike in DevRecordT.
    const auto expected = record("TDevice", {str("AT27C256R"), {3, 0, 0x1a, 0, 3, 0, 0x1e, 0, 0x8c, 0, 105, 0, 19, 0, 2, 0}});
    framework::opstream os;
    os.writeObject(&d);
    EXPECT_EQ(os.bytes(), expected);
    std::string error;
    auto obj = read(expected, error);
    auto* back = dynamic_cast<TDevice*>(obj.get());
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->name, d.name);
    EXPECT_EQ(back->type, d.type);
    EXPECT_EQ(back->adapter, 105);
    EXPECT_EQ(back->note, 19);
    EXPECT_EQ(back->reqMask, 2);
}

// The requirement mask is the one number that does not start at zero.
TEST_F(DevLibObjects, DefaultDevice)
{
    const TDevice d;
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.familyIndex + d.codeId + d.manCode + d.devCode + d.type + d.adapter + d.note, 0);
    EXPECT_EQ(d.reqMask, 1);
}

// A streamed device name holds at most 22 characters and a vendor name 21. That is one less than
// the device pool and DevRecordT allow for a device, so a name that fits there can still fail
// here.
TEST_F(DevLibObjects, StreamNameLimits)
{
    // Sixteen zero bytes stand for the eight words after a device name; a vendor has nothing after
    // its name.
    const std::vector<std::uint8_t> numbers(16, 0);
    struct Case { const char* name; std::vector<std::uint8_t> bytes; bool reads; };
    const Case cases[] = {
        {"22-character device", record("TDevice", {str(std::string(22, 'D')), numbers}), true},
        {"23-character device", record("TDevice", {str(std::string(23, 'D')), numbers}), false},
        {"21-character vendor", record("TVendor", {str(std::string(21, 'V'))}), true},
        {"22-character vendor", record("TVendor", {str(std::string(22, 'V'))}), false},
        {"absent vendor name", record("TVendor", {{0xFF}}), true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(read(c.bytes, error) != nullptr, c.reads) << c.name << ": " << error;
    }
    framework::opstream os;
    TDevice d;
    d.name = std::string(23, 'D');
    // A name that is too long is reported through the stream's state, so a caller has to test ok()
    // after writing.
    d.write(os);
    EXPECT_FALSE(os.ok());
}

// Sorting on load would put AMD first and zilog last. The comparison itself ignores case: by plain
// character codes "amd" would come after "ATMEL".
TEST_F(DevLibObjects, VendorListKeepsItsStoredOrder)
{
    const auto bytes = record("TVendorCollection",
                              {{3, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}, record("TVendor", {str("zilog")}),
                               record("TVendor", {str("AMD")}), record("TVendor", {str("Atmel")}), {0, 0, 0, 0}});
    std::string error;
    auto obj = read(bytes, error);
    auto* vendors = dynamic_cast<programmer::TVendorCollection*>(obj.get());
    ASSERT_NE(vendors, nullptr) << error;
    ASSERT_EQ(vendors->count(), 3);
    EXPECT_EQ(vendors->item(0).name, "zilog");
    EXPECT_EQ(vendors->item(2).name, "Atmel");
    EXPECT_LT(vendors->compare("amd", "ATMEL"), 0);   // the order ignores case
    EXPECT_EQ(vendors->compare("atmel", "ATMEL"), 0);
}

} // namespace
