/*
 * Pins down the 67-byte device record and the lookup that fills one from a library. The record
 * tests compare encoding and decoding with one golden byte array and probe the name fields at
 * their limits. The lookup takes vendor and device names from the record, searches the file it is
 * given and overwrites the numbers on success. On failure the record stays as it was, and in both
 * cases the shared libraryFile pointer is back at its earlier value afterwards.
 */
#include "devlib_fixture.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/find_device.h"
#include "programmer/module_state.h"

using devlibtest::DevLib;
using programmer::DevRecordT;

namespace {

// "ATMEL" / "AT27C256R", family 0x0102, id 0x0304, codes 0x0506 / 0x0708, type 0x0A09,
// adapter 0x0C0B, note 0x0E0D, requirement 0x100F.
std::array<std::uint8_t, 67> golden()
{
    // The zero fill supplies the padding after both names and the upper halves of type and
    // adapter.
    std::array<std::uint8_t, 67> b{};
    const char vendor[] = "ATMEL";
    const char device[] = "AT27C256R";
    std::copy(vendor, vendor + 5, b.begin());        // 0: vendor, NUL-padded
    std::copy(device, device + 9, b.begin() + 23);   // 23: device, NUL-padded
    // Words are stored low byte first. Type at 55 and adapter at 59 take four bytes each, which
    // explains the gaps at 57 and 61. No two bytes are equal, so swapped fields or bytes would
    // show.
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {47, 0x02}, {48, 0x01}, {49, 0x04}, {50, 0x03}, {51, 0x06}, {52, 0x05}, {53, 0x08}, {54, 0x07},
        {55, 0x09}, {56, 0x0A}, {59, 0x0B}, {60, 0x0C}, {63, 0x0D}, {64, 0x0E}, {65, 0x0F}, {66, 0x10},
    };
    for (const auto& [at, v] : bytes)
        b[at] = v;
    return b;
}

DevRecordT goldenRecord()
{
    DevRecordT r;
    r.vendor = "ATMEL";
    r.device = "AT27C256R";
    r.familyIndex = 0x0102;
    r.codeId = 0x0304;
    r.manCode = 0x0506;
    r.devCode = 0x0708;
    r.type = 0x0A09;
    r.adapter = 0x0C0B;
    r.note = 0x0E0D;
    r.reqMask = 0x100F;
    return r;
}

TEST(DevRecord, GoldenListingAndRoundTrip)
{
    EXPECT_EQ(goldenRecord().encode(), golden());
    const auto g = golden();
    EXPECT_EQ(DevRecordT::decode(g), goldenRecord());
}

// The fields are 23 and 24 bytes with one kept for the NUL, so full fields give 22 and 23
// characters. The family at byte 47 shows that a name does not run into the numbers.
TEST(DevRecord, NamesWithoutTerminatorReadBounded)
{
    auto b = golden();
    std::fill(b.begin(), b.begin() + 23, 'V');
    std::fill(b.begin() + 23, b.begin() + 47, 'D');
    const DevRecordT r = DevRecordT::decode(b);
    EXPECT_EQ(r.vendor, std::string(22, 'V'));
    EXPECT_EQ(r.device, std::string(23, 'D'));
    EXPECT_EQ(r.familyIndex, 0x0102);
}

TEST(DevRecord, EncodeRefusesNamesOverTheirFields)
{
    DevRecordT r = goldenRecord();
    r.vendor = std::string(23, 'V');
    EXPECT_EQ(r.encode(), std::nullopt);
    // Starts from a good record again, so the refusal below is due to the device name and not to
    // the vendor name set before.
    r = goldenRecord();
    r.device = std::string(24, 'D');
    EXPECT_EQ(r.encode(), std::nullopt);
    r.device = std::string(23, 'D');
    EXPECT_NE(r.encode(), std::nullopt);
}

// Type -1 widens to all ones and note 0x12345 is cut to 0x2345, where the pool writer would refuse
// such a note. The names are not copied.
TEST(DevRecord, CopyWidensAndKeepsTheLowNoteBits)
{
    programmer::TDevice d;
    d.type = -1;
    d.note = 0x12345;
    d.adapter = 105;
    DevRecordT r = goldenRecord();
    programmer::copyDeviceNumbers(r, d);
    EXPECT_EQ(r.type, 0xFFFFFFFFu);
    EXPECT_EQ(r.note, 0x2345);
    EXPECT_EQ(r.adapter, 105u);
    EXPECT_EQ(r.vendor, "ATMEL");
}

TEST_F(DevLib, FindDeviceByName)
{
    framework::TResourceFile other;
    // Points the shared state at an unrelated file, to show that the search uses its argument and
    // puts this pointer back.
    programmer::devLib().libraryFile = &other;
    struct Case { const char* vendor; const char* device; bool found; std::uint16_t codeId; };
    const Case cases[] = {
        {"NATIONAL", "27C 256", true, 0x14},
        {"ATMEL", "AT27C256R", true, 0x1a},
        {"ATMEL", "at27c256r", false, 0},
        {"atmel", "AT27C256R", false, 0},
        {"NOPOOL", "NP1", false, 0},
        {"", "", false, 0},
    };
    for (const Case& c : cases) {
        DevRecordT r = goldenRecord();
        r.vendor = c.vendor;
        r.device = c.device;
        const DevRecordT before = r;
        EXPECT_EQ(programmer::findDeviceByName(*file, r), c.found) << c.vendor << "/" << c.device;
        if (c.found) {
            EXPECT_EQ(r.codeId, c.codeId);
            EXPECT_EQ(r.vendor, before.vendor);
            EXPECT_EQ(r.device, before.device);   // as given, blanks and all
            EXPECT_EQ(r.reqMask, 1);
        } else {
            // Comparing encodings covers names and numbers at once; both names fit, so neither
            // side is nullopt.
            EXPECT_EQ(r.encode(), before.encode());
        }
        EXPECT_EQ(programmer::devLib().libraryFile, &other);
    }
}

// Vendors find their pool by name, so both ATMEL entries lead to the same devices. A repeated
// vendor must not keep the lookup from succeeding.
TEST_F(DevLib, FindDeviceByNameTriesEveryVendorOfThatName)
{
    auto built = devlibtest::writtenFixture();
    programmer::TVendorCollection twice;
    for (const char* name : {"ATMEL", "NATIONAL", "ATMEL"})
        twice.insertOwned(std::make_unique<programmer::TVendor>(name));
    ASSERT_TRUE(built.put(twice, "AllDevice"));
    open(built);
    DevRecordT r;
    r.vendor = "ATMEL";
    r.device = "AT89C51";
    ASSERT_TRUE(programmer::findDeviceByName(*file, r));
    EXPECT_EQ(r.codeId, 0x30);
    EXPECT_EQ(r.type, static_cast<std::uint32_t>(programmer::kTypeMpu));
}

// A file without "AllDevice" counts as not found, and libraryFile is restored on this early way
// out as well.
TEST_F(DevLib, FindDeviceByNameWithoutAVendorList)
{
    framework::TResourceFile empty;
    DevRecordT r = goldenRecord();
    EXPECT_FALSE(programmer::findDeviceByName(empty, r));
    EXPECT_EQ(r, goldenRecord());
    EXPECT_EQ(programmer::devLib().libraryFile, file.get());
}

// The two records last for the whole run and do not share storage. resetModuleState returns the
// current one to its defaults.
TEST(DevRecord, TwoRecordsForTheRun)
{
    programmer::currentDevRecord().device = "A";
    programmer::workingDevRecord().device = "B";
    EXPECT_EQ(programmer::currentDevRecord().device, "A");
    programmer::resetModuleState();
    EXPECT_EQ(programmer::currentDevRecord(), DevRecordT{});
}

} // namespace
