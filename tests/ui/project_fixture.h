#pragma once
// The project tests' fixture: the view sink on the test program, a fresh home directory with a
// device library and family files, the device groups built from them, and a builder of project
// files byte by byte, as the table of the file's layout gives them.
#include "ui_fixture.h"

#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "buffers/fileio_options.h"
#include "framework/streams/resource_file.h"
#include "groups/base/device_group.h"
#include "groups/base/group_state.h"
#include "groups/factory/group_factory.h"
#include "groups/module_state.h"
#include "groups/options/current_records.h"
#include "programmer/devcode/registration.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/find_device.h"
#include "programmer/devlib/registration.h"
#include "programmer/family/registration.h"
#include "programmer/kernel/kernel.h"
#include "programmer/records/option_records.h"
#include "tests/simulator/temp_home.h"
#include "ui/project/project_head.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ui {
inline void PrintTo(const PrjDescT& d, std::ostream* os) { *os << '"' << d.description << "\" by \"" << d.author << '"'; }
} // namespace ui

namespace ui_test {

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The names in a folder, sorted.
inline std::vector<std::string> folderNames(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A project file put together field by field at the offsets of its layout.
struct ProjectBytes {
    Bytes bytes;
    std::size_t recordSize;

    // The signature field, the texts, the version and a device record naming vendor and device:
    // the 67-byte one from version 236 on, the 80-byte one below.
    ProjectBytes(std::uint16_t version, const std::string& vendor, const std::string& device,
                 const std::string& description = "", const std::string& author = "")
        : bytes(20 + 100 + 2), recordSize(version < 236 ? 80 : 67)
    {
        put(0, "Project File");
        put(20, description);
        put(90, author);
        bytes[120] = static_cast<std::uint8_t>(version);
        bytes[121] = static_cast<std::uint8_t>(version >> 8);
        bytes.resize(122 + recordSize + 208 + 208 + 106);
        put(122, vendor);
        put(122 + 23, device);
    }
    void put(std::size_t at, const std::string& text) { std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)); }
    void putBytes(std::size_t at, const Bytes& b) { std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)); }
    std::size_t optionsAt() const { return 122 + recordSize; }
    std::size_t configAt() const { return optionsAt() + 208; }
    std::size_t filesAt() const { return configAt() + 208; }
    std::size_t dataAt() const { return filesAt() + 106; }
    ProjectBytes& options(const programmer::OptionRecordT& r) { return record(optionsAt(), r); }
    ProjectBytes& config(const programmer::OptionRecordT& r) { return record(configAt(), r); }
    ProjectBytes& files(const buffers::FileIOOptionsT& o)
    {
        std::array<std::uint8_t, buffers::FileIOOptionsT::kRecordSize> b{};
        std::string why;
        EXPECT_TRUE(buffers::encodeFileIOOptions(o, b, why)) << why;
        putBytes(filesAt(), Bytes(b.begin(), b.end()));
        return *this;
    }
    ProjectBytes& data(const Bytes& d)
    {
        bytes.resize(dataAt());
        bytes.insert(bytes.end(), d.begin(), d.end());
        return *this;
    }

private:
    ProjectBytes& record(std::size_t at, const programmer::OptionRecordT& r)
    {
        const auto b = programmer::encodeOptionRecord(r);
        putBytes(at, Bytes(b.begin(), b.end()));
        return *this;
    }
};

// What a project load may change, to tell that a refused one changed nothing.
struct WorkingState {
    programmer::DevRecordT record;
    const groups::TProgramableDevGroup* group;
    Bytes options, config, files, buffer;
    const void* runWindow;
    const void* devView;
    friend bool operator==(const WorkingState&, const WorkingState&) = default;
    friend void PrintTo(const WorkingState& s, std::ostream* os)
    {
        *os << s.record.vendor << ' ' << s.record.device << ", group " << s.group << ", " << s.buffer.size()
            << " buffer bytes, windows " << s.runWindow << ' ' << s.devView;
    }
};

struct ProjectFixture : UiFixture {
    testsim::TempHome home;

    ProjectFixture()
    {
        programmer::registerDevLibClasses();
        programmer::registerDevCodeClasses();
        programmer::registerKernelClass();
        programmer::registerVersionClass();
        buffers::setHomeDir(home.path());
    }
    ~ProjectFixture() { groups::resetModuleState(); }

    void copy(const std::string& from, const char* to)
    {
        std::filesystem::copy_file(from, home.file(to), std::filesystem::copy_options::overwrite_existing);
    }
    // The sample data's library and memory family files.
    void sampleHome()
    {
        const std::string dir = std::string(VOSKAR_SAMPLE_DIR) + "/";
        for (const char* name : {"dev.rez", "GA_____.rez", "GAA____.rez"})
            if (std::filesystem::exists(dir + name))
                copy(dir + name, name);
    }
    // The project tests' library and family.
    void fixtureHome()
    {
        copy(UI_PROJECT_LIBRARY, "dev.rez");
        copy(UI_PROJECT_FAMILY, "GA_____.rez");
    }

    // Selects a device of the home's library and builds its group, as a device change does.
    void select(const std::string& vendor, const std::string& device)
    {
        std::string error;
        const auto library = framework::TResourceFile::open(home.file("dev.rez"), error);
        ASSERT_TRUE(library) << error;
        programmer::DevRecordT record;
        record.vendor = vendor;
        record.device = device;
        ASSERT_TRUE(programmer::findDeviceByName(*library, record)) << vendor << ' ' << device;
        programmer::currentDevRecord() = record;
        ASSERT_TRUE(groups::createDeviceGroup()) << vendor << ' ' << device;
    }

    groups::TProgramableDevGroup& group() { return *groups::currentGroup(); }
    buffers::TBuffer& buffer() { return groups::deviceBuffer(); }
    Bytes bufferBytes()
    {
        Bytes b(static_cast<std::size_t>(buffer().size()));
        buffer().read(b.data(), 0, buffer().size());
        return b;
    }
    void fillBuffer(const Bytes& b)
    {
        buffer().write(b.data(), 0, static_cast<std::int32_t>(b.size()));
    }
    // The current options, configuration (zeros without one) and file options as bytes.
    static Bytes optionBytes()
    {
        const auto b = programmer::encodeOptionRecord(groups::currentOptionBlock()->options);
        return Bytes(b.begin(), b.end());
    }
    static Bytes configBytes()
    {
        const programmer::OptionRecordT* c = groups::currentConfigRecord();
        const auto b = programmer::encodeOptionRecord(c != nullptr ? *c : programmer::OptionRecordT{});
        return Bytes(b.begin(), b.end());
    }
    Bytes fileOptionBytes()
    {
        std::array<std::uint8_t, buffers::FileIOOptionsT::kRecordSize> b{};
        std::string why;
        EXPECT_TRUE(buffers::encodeFileIOOptions(group().fileOptions(), b, why)) << why;
        return Bytes(b.begin(), b.end());
    }
    WorkingState state()
    {
        if (groups::currentGroup() == nullptr)
            return {programmer::currentDevRecord(), nullptr, {}, {}, {}, {}, services.runWindow(), services.devView()};
        return {programmer::currentDevRecord(),
                groups::currentGroup(),
                optionBytes(),
                configBytes(),
                fileOptionBytes(),
                bufferBytes(),
                services.runWindow(),
                services.devView()};
    }
};

} // namespace ui_test
