/*
 * Exercises the pool that holds a vendor's devices, first with hand-made bytes stored under a
 * vendor's name and then through the pool writer. A test replaces the pool in the written file and
 * reopens it, and the damage comes to light when the vendor is first asked for devices. A bad pool
 * must cost no more than that vendor's devices and one diagnostic, while other vendors go on
 * working.
 */
#include "devlib_fixture.h"
#include "framework/streams/opstream.h"

using devlibtest::DevLib;

namespace {

// The defaults form a valid pool with one device, X1. A test overrides a single field or two and
// leaves the rest intact.
struct PoolBytes {
    std::uint16_t n = 1;
    std::uint16_t poolSize = 3;
    std::uint16_t offset = 0;
    // The explicit length 3 keeps the NUL, which would otherwise end the string after two
    // characters.
    std::string pool = std::string("X1\0", 3);
};

// A one-device pool laid out field by field, each field open to damage.
std::vector<std::uint8_t> poolObject(const PoolBytes& p)
{
    framework::opstream os;
    // The object's framing is written by hand too, so that the fields inside can contradict each
    // other.
    os.writeU8(2);
    os.writeU8('[');
    os.writeString("TDevPool");
    os.writeU16(p.n);
    os.writeU16(p.poolSize);
    os.writeU16(p.offset);
    // The same order of numbers as in a streamed TDevice: family 3, id 0x1a, type 0, codes 0x1e
    // and 0x8c, adapter 0, note 0, mask 1.
    for (std::uint16_t v : {3, 0x1a, 0, 0x1e, 0x8c, 0, 0, 1})
        os.writeU16(v);
    // The length comes from the string and not from poolSize, which lets a case claim 200 bytes
    // and supply 3.
    os.writeBytes({reinterpret_cast<const std::uint8_t*>(p.pool.data()), p.pool.size()});
    os.writeU8(']');
    return os.bytes();
}

TEST_F(DevLib, HandLaidPoolReads)
{
    auto built = devlibtest::writtenFixture();
    ASSERT_TRUE(built.putRaw("EMPTY", poolObject({})));
    open(built);
    auto d = vendor("EMPTY").findDevice("X1");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->familyIndex, 3);
    EXPECT_EQ(d->codeId, 0x1a);
    EXPECT_EQ(d->manCode, 0x1e);
    EXPECT_EQ(d->devCode, 0x8c);
    EXPECT_EQ(d->reqMask, 1);
}

// Offset 3 in a pool of 3 bytes is the first one outside. "X12" fills all three bytes and leaves
// no room for the NUL.
TEST_F(DevLib, BadPoolIsAVendorWithoutDevicesAndOneDiagnostic)
{
    struct Case { const char* name; PoolBytes pool; const char* diagnostic; };
    const Case cases[] = {
        {"offset past the pool", {.offset = 3}, "name offset 3 of device 0 lies outside"},
        {"no final NUL", {.pool = "X12"}, "name of device 0 has no terminator"},
        {"24-character name", {.poolSize = 25, .pool = std::string(24, 'N') + '\0'}, "longer than 23"},
        {"pool size beyond the object", {.poolSize = 200}, "name pool size 200 runs past"},
        {"n beyond the arrays", {.n = 50}, "device count 50 runs past"},
    };
    for (const Case& c : cases) {
        auto built = devlibtest::writtenFixture();
        ASSERT_TRUE(built.putRaw("ATMEL", poolObject(c.pool)));
        open(built);
        diagnostics.clear();
        search("", 0);
        auto& atmel = vendor("ATMEL");
        EXPECT_FALSE(atmel.match()) << c.name;
        EXPECT_EQ(atmel.findDevice("X1"), nullptr) << c.name;
        // Id codes match nothing under filter 0. With filter 1 an intact X1 would match these
        // codes, so the false result comes from the bad pool.
        programmer::devLib().typeFilter = 1;
        EXPECT_FALSE(atmel.matchIdCodes(0x1e, 0x8c)) << c.name;
        // Three queries but one diagnostic: the failure is remembered and not reported again.
        ASSERT_EQ(diagnostics.size(), 1u) << c.name;
        EXPECT_NE(diagnostics[0].find("ATMEL"), std::string::npos) << diagnostics[0];
        EXPECT_NE(diagnostics[0].find(c.diagnostic), std::string::npos) << c.name << ": " << diagnostics[0];
        programmer::devLib().typeFilter = 0;
        EXPECT_TRUE(vendor("NATIONAL").match()) << c.name;
        EXPECT_EQ(vendor("NATIONAL").matches().count(), 4);
    }
}

// The object under ATMEL reads well but is a vendor, so the class has to be checked after reading.
TEST_F(DevLib, PoolOfAnotherClassIsBadToo)
{
    auto built = devlibtest::writtenFixture();
    ASSERT_TRUE(built.put(programmer::TVendor("X"), "ATMEL"));
    open(built);
    EXPECT_EQ(vendor("ATMEL").findDevice("AT27C256R"), nullptr);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].find("not a TDevPool"), std::string::npos) << diagnostics[0];
}

// Two zero words, the device count and the pool size, are all that is left. The class name takes 9
// bytes: a length byte and 8 characters.
TEST_F(DevLib, EmptyPoolIsFourBytes)
{
    programmer::TDeviceCollection none;
    std::string error;
    auto pool = programmer::TDevPool::fromDevices(none, error);
    ASSERT_TRUE(pool);
    framework::opstream os;
    pool->write(os);
    EXPECT_EQ(os.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(file->objectBytes("EMPTY").size(), 1 + 1 + 9 + 4 + 1u);   // pointer, mark, name, fields, mark
}

// The pool takes names up to 23 characters. A TDevice note is wider than its pool field, and
// 0x10000 is the first value that would lose a bit.
TEST_F(DevLib, PoolWriterRefusesWhatDoesNotFit)
{
    struct Case { const char* name; programmer::TDevice device; const char* error; };
    programmer::TDevice longName;
    longName.name = std::string(24, 'N');
    programmer::TDevice bigNote;
    bigNote.name = "N";
    bigNote.note = 0x10000;
    const Case cases[] = {{"24-character name", longName, "longer than 23"},
                          {"note beyond 16 bits", bigNote, "does not fit 16 bits"}};
    for (const Case& c : cases) {
        programmer::TDeviceCollection devices;
        devices.insertOwned(std::make_unique<programmer::TDevice>(c.device));
        std::string error;
        EXPECT_FALSE(programmer::TDevPool::fromDevices(devices, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
