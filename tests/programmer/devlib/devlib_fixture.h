/*
 * Builds a vendor and device library in memory, turns it into bytes, parses those bytes again and
 * hands the vendor list to the tests derived from DevLib. The rows drive the writer, and the
 * fixture then points the shared devLib() state at the reopened file, from which vendors fetch
 * their device pools by vendor name. Search text and type filter live in that same shared state,
 * so a test sets them through search before it asks a vendor for matches. A test that needs a
 * damaged or altered library changes the written file and calls open again.
 */
#pragma once
// A small device library built with the library writer and opened as a file would be.
#include "framework/streams/resource_file.h"
#include "programmer/devlib/library_state.h"
#include "programmer/devlib/registration.h"
#include "programmer/devlib/vendor.h"
#include "tools/rez/library_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devlibtest {

struct DeviceRow {
    const char* name;
    std::int32_t type;
    std::uint16_t man = 0;
    std::uint16_t dev = 0;
    // Besides being the code id, this number yields the family, adapter and note in deviceOf.
    std::uint16_t id = 0;
};

struct VendorRow {
    const char* name;
    std::vector<DeviceRow> devices;
};

// AMD, ATMEL, NATIONAL with devices of every type; EMPTY has none; NOPOOL lacks its pool.
inline const std::vector<VendorRow>& fixtureVendors()
{
    using programmer::kTypeEprom, programmer::kTypeProm, programmer::kTypePld, programmer::kTypeMpu;
    // Row order matters, because the tests expect vendors and devices back in this order. The
    // near-equal NATIONAL names tell a full match from a partial one.
    static const std::vector<VendorRow> vendors = {
        {"AMD", {{"AM27C256", kTypeEprom, 0x01, 0x10, 0x10}, {"AMPAL16R8", kTypePld, 0, 0, 0x40}}},
        {"ATMEL",
         {{"AT27C256R", kTypeEprom, 0x1e, 0x8c, 0x1a},
          {"AT28C256", kTypeEprom, 0x1e, 0x5d, 0x1b},
          {"ATF22V10", kTypePld, 0, 0, 0x41},
          {"AT89C51", kTypeMpu, 0x1e, 0x51, 0x30}}},
        {"NATIONAL",
         {{"27C256-15", kTypeEprom, 0x8f, 0x04, 0x12},
          {"27C265", kTypeEprom, 0, 0, 0x13},
          {"27C256", kTypeEprom, 0x8f, 0x04, 0x14},
          {"DM74S287", kTypeProm, 0, 0, 0x50}}},
        {"EMPTY", {}},
        {"NOPOOL", {{"NP1", kTypeEprom}}},
    };
    return vendors;
}

// The remainders give rows varied numbers without listing them: id 0x1a is 26, so family is 26,
// adapter 2 and note 1.
inline programmer::TDevice deviceOf(const DeviceRow& row)
{
    programmer::TDevice d;
    d.name = row.name;
    d.type = row.type;
    d.manCode = row.man;
    d.devCode = row.dev;
    d.codeId = row.id;
    d.familyIndex = static_cast<std::uint16_t>(row.id % 29);
    d.adapter = row.id % 3;
    d.note = row.id % 5;
    d.reqMask = 1;
    return d;
}

// The checks are EXPECT because a fatal assertion cannot be used in a function that returns a
// value.
inline framework::TResourceFile writtenFixture()
{
    tools::LibraryWriter writer;
    std::string error;
    for (const auto& v : fixtureVendors()) {
        // addDevice takes no vendor, so a vendor's devices have to follow its own addVendor call.
        EXPECT_TRUE(writer.addVendor(v.name, error)) << error;
        for (const auto& d : v.devices)
            EXPECT_TRUE(writer.addDevice(deviceOf(d), error)) << error;
    }
    framework::TResourceFile file;
    EXPECT_TRUE(writer.writeTo(file, error)) << error;
    // Removed after writing, so NOPOOL is still in the vendor list while its pool is gone.
    file.remove("NOPOOL");
    return file;
}

inline std::unique_ptr<framework::TResourceFile> reopened(const framework::TResourceFile& built)
{
    std::string error;
    auto file = framework::TResourceFile::fromBytes(built.image(), error);
    EXPECT_NE(file, nullptr) << error;
    return file;
}

// Registers the classes, opens the fixture as the library file and reads "AllDevice".
class DevLib : public ::testing::Test {
protected:
    void SetUp() override
    {
        programmer::registerDevLibClasses();
        programmer::devLib().diagnostic = [this](const std::string& text) { diagnostics.push_back(text); };
        open(writtenFixture());
    }

    // Vendors go before the file they came from, and libraryFile is moved to the new file before
    // anything is read, since replacing the file destroys the one it pointed to. References from
    // vendor() end here too.
    void open(const framework::TResourceFile& built)
    {
        vendors.reset();
        file = reopened(built);
        programmer::devLib().libraryFile = file.get();
        auto obj = file->get("AllDevice");
        vendors.reset(dynamic_cast<programmer::TVendorCollection*>(obj.release()));
        ASSERT_NE(vendors, nullptr);
    }

    // Gives the first vendor with exactly this name. On a miss the test is marked failed and the
    // first vendor stands in, since a reference must be returned.
    programmer::TVendor& vendor(const std::string& name)
    {
        for (std::int32_t i = 0; i < vendors->count(); ++i)
            if (vendors->item(i).name == name)
                return vendors->item(i);
        ADD_FAILURE() << "no vendor " << name;
        return vendors->item(0);
    }

    // Filter 0 takes every type in a text search; otherwise the filter is the type plus one, so 1
    // selects EPROMs and 4 MPUs.
    static void search(const std::string& text, std::uint16_t filter)
    {
        ASSERT_TRUE(programmer::setSearchText(text));
        programmer::devLib().typeFilter = filter;
    }

    static std::vector<std::string> namesOf(const programmer::TDeviceCollection& devices)
    {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < devices.count(); ++i)
            names.push_back(devices.item(i).name);
        return names;
    }

    // Declared before vendors, so it is destroyed after them.
    std::unique_ptr<framework::TResourceFile> file;
    std::unique_ptr<programmer::TVendorCollection> vendors;
    std::vector<std::string> diagnostics;
};

} // namespace devlibtest
