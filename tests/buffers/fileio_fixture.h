#pragma once
// A home directory of its own, the recording operator services and scripted transfer dialogs.
#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "buffers/fileio.h"
#include "buffers/fileio_dialogs.h"
#include "services/testing/recording_operator_services.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace testing_fileio {

using Bytes = std::vector<std::uint8_t>;

class ScriptedDialogs final : public buffers::FileIODialogs {
public:
    ScriptedDialogs() { buffers::installFileIODialogs(this); }
    ~ScriptedDialogs() override { buffers::installFileIODialogs(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    bool selectFile(const std::string& wildcard, const std::string& title, std::uint16_t options,
                    std::uint16_t helpContext, std::string& path, std::string& directory) override
    {
        fileCalls.push_back({wildcard, title, options, helpContext});
        if (!fileOk)
            return false;
        path = chosenPath;
        directory = std::filesystem::path(chosenPath).parent_path().string();
        return true;
    }
    bool editTransferOptions(bool save, std::uint32_t bufferSize, buffers::FileIOOptionsT& options,
                             std::uint16_t helpContext) override
    {
        optionCalls.push_back({save, bufferSize, options.format, helpContext});
        if (!optionsOk)
            return false;
        if (edit)
            edit(options);
        return true;
    }

    struct FileCall { std::string wildcard, title; std::uint16_t options, help; };
    struct OptionCall { bool save; std::uint32_t bufferSize, presetFormat; std::uint16_t help; };
    std::vector<FileCall> fileCalls;
    std::vector<OptionCall> optionCalls;
    bool fileOk = true;
    bool optionsOk = true;
    std::string chosenPath;
    std::function<void(buffers::FileIOOptionsT&)> edit;
};

class FileIOTest : public ::testing::Test {
protected:
    FileIOTest()
    {
        home = std::filesystem::temp_directory_path() /
               ("fileio-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        buffers::setHomeDir(home.string());
    }
    ~FileIOTest() override
    {
        std::filesystem::permissions(home, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(home);
    }

    std::string path(const std::string& name) const { return (home / name).string(); }
    void writeFile(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    void writeFile(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string readFile(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Any temporary image, by the stem of its name.
    bool tempImageLeft() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(home))
            if (entry.path().filename().string().starts_with("dwtempxx"))
                return true;
        return false;
    }

    // Loads the named file with the options the edit sets; answers the load's result.
    int load(const std::string& name, std::function<void(buffers::FileIOOptionsT&)> edit = {})
    {
        dialogs.chosenPath = path(name);
        dialogs.edit = std::move(edit);
        buffers::FileIO io(&options, &buffer, blankIsFF, dataWidth);
        return io.load();
    }
    int save(const std::string& name, std::function<void(buffers::FileIOOptionsT&)> edit = {})
    {
        dialogs.chosenPath = path(name);
        dialogs.edit = std::move(edit);
        buffers::FileIO io(&options, &buffer, blankIsFF, dataWidth);
        return io.save();
    }
    Bytes bytes(std::int32_t address, std::int32_t n) const
    {
        Bytes out(static_cast<std::size_t>(n));
        buffer.read(out.data(), address, n);
        return out;
    }
    void fillBuffer(std::uint8_t value)
    {
        buffers::BufRangeT r;
        r.end = static_cast<std::uint32_t>(buffer.size() - 1);
        r.fillValue = value;
        buffer.fill(r, 0);
    }

    std::filesystem::path home;
    ui::RecordingOperatorServices services;
    ScriptedDialogs dialogs;
    buffers::TBuffer buffer{64 * 1024, 16};
    buffers::FileIOOptionsT options;
    std::uint32_t blankIsFF = 1;
    std::uint16_t dataWidth = 8;
};

// Sets format, addresses and size in one go.
inline std::function<void(buffers::FileIOOptionsT&)> with(std::uint32_t format, std::uint32_t fileAddress = 0,
                                                 std::uint32_t bufferAddress = 0, std::uint32_t size = 0x1000000)
{
    return [=](buffers::FileIOOptionsT& o) {
        o.format = format;
        o.fileAddress = fileAddress;
        o.bufferAddress = bufferAddress;
        o.size = size;
    };
}

} // namespace testing_fileio
