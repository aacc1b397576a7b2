// fileconv: converts a data file between the memory formats through a device buffer, with
// the load and save of the control program; the command line answers their dialogs.
#include "buffers/buffer.h"
#include "buffers/file_utils.h"
#include "buffers/fileio.h"
#include "buffers/fileio_dialogs.h"
#include "tools/fileconv/arguments.h"
#include "tools/fileconv/console_services.h"

#include <cstdio>
#include <filesystem>

namespace {

class ArgumentDialogs final : public buffers::FileIODialogs {
public:
    explicit ArgumentDialogs(const ConvertArguments& args) : args_(args) {}

    bool selectFile(const std::string&, const std::string&, std::uint16_t, std::uint16_t, std::string& path,
                    std::string& directory) override
    {
        path = saving_ ? args_.output : args_.input;
        directory = std::filesystem::path(path).parent_path().string();
        return true;
    }
    bool editTransferOptions(bool save, std::uint32_t bufferSize, buffers::FileIOOptionsT& o, std::uint16_t) override
    {
        if (save) {
            o.bufferAddress = args_.saveAddress;
            o.size = args_.saveSize.value_or(bufferSize > args_.saveAddress ? bufferSize - args_.saveAddress : 0);
            o.bufferLane = args_.saveLane;
            o.format = args_.outFormat;
        } else {
            const std::uint32_t detected = o.format;
            o = args_.load;
            o.format = args_.inFormat.value_or(detected);
        }
        return true;
    }
    void startSave() { saving_ = true; }

private:
    const ConvertArguments& args_;
    bool saving_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    ConvertArguments args;
    std::string error;
    if (!parseArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "fileconv: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    ConsoleServices services;
    ui::installOperatorServices(&services);
    ArgumentDialogs dialogs(args);
    buffers::installFileIODialogs(&dialogs);
    buffers::setHomeDir(args.home);

    buffers::TBuffer buffer(0, 16);
    buffers::FileIOOptionsT options;
    buffers::FileIO in(&options, &buffer, args.blankIsFF, args.dataWidth);
    if (!in.load())
        return 1;
    dialogs.startSave();
    buffers::FileIO out(&options, &buffer, args.blankIsFF, args.dataWidth);
    return out.save() ? 0 : 1;
}
