#include "tools/fileconv/arguments.h"

#include "buffers/formats/registry.h"

#include <cstring>
#include <vector>

namespace {

bool parseFormat(const std::string& text, std::optional<std::uint32_t>& format, bool allowAuto)
{
    if (allowAuto && text == "auto") {
        format.reset();
        return true;
    }
    const buffers::DataFormat* f = buffers::findFormat(text);
    if (f)
        format = f->id;
    return f != nullptr;
}

} // namespace

const tools::ToolUsage kFileconvUsage = {
    "fileconv", "fileconv [options] INPUT OUTPUT",
    "   or: fileconv --check [options] INPUT\n"
           "Loads INPUT into a device buffer and saves the buffer as OUTPUT.\n"
           "  --from FORMAT          input format: auto (default), binary, hp64000, intel, mos,\n"
           "                         motorola, tek, straight, jedec\n"
           "  --to FORMAT            output format (default binary)\n"
           "  --file-address N       load: lowest file address taken (default 0)\n"
           "  --buffer-address N     load: where the data goes in the buffer (default 0)\n"
           "  --size N               load: most buffer bytes to fill (default 0x1000000)\n"
           "  --file-lane N          load: file byte lane 0-6 (default 0, every byte)\n"
           "  --buffer-lane N        load: buffer byte lane 0-6\n"
           "  --clear N              load: 0 none, 1 blank, 2 00, 3 FF (default 0)\n"
           "  --save-address N       save: first buffer address saved (default 0)\n"
           "  --save-size N          save: bytes saved (default: to the buffer's end)\n"
           "  --save-lane N          save: buffer byte lane 0-6\n"
           "  --blank FF|00          the device's blank value (default FF)\n"
           "  --data-width N         the device's data width in bits (default 8)\n"
           "  --home DIR             home directory, for the temporary image (default .)\n"
           "JEDEC fuse files (jedec): the buffer holds one byte 0 or 1 per fuse.\n"
           "  --fuses N              the fuse count (default: the fuse map's, the input's QF,\n"
           "                         or a binary input's length)\n"
           "  --fusemap FILE:KEY     the fuse map of a family file (an F object such as\n"
           "                         GB_____.rez:F1) that lays out the L lines written\n"
           "  --line N               without --fusemap: L lines of N fuses, 1 to 256 (default 64)\n"
           "  --check                loads the JEDEC INPUT and prints one line: fuses=N C=hhhh\n"
           "                         sum=hhhh transmission=hhhh computed=hhhh vectors=N\n"
           "                         security=ON|OFF (- for a field the file lacks); exits 0\n"
           "                         when it loads and its transmission sum is absent, 0000\n"
           "                         or right\n"
           "docs/fileconv.md tells more of each option and format.\n"};

bool parseArguments(int argc, char** argv, ConvertArguments& args, std::string& error)
{
    args.load.size = 0x1000000;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt.size() < 2 || opt[0] != '-') {
            files.push_back(opt);
            continue;
        }
        if (opt == "--check") {
            args.check = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        std::uint64_t n = 0;
        auto number = [&](std::uint64_t max) {
            if (const auto v = tools::parseNumber(value, max)) {
                n = *v;
                return true;
            }
            error = "bad value '" + value + "' for " + opt;
            return false;
        };
        std::optional<std::uint32_t> format;
        if ((opt == "--from" || opt == "--to") && value == "jedec") {
            (opt == "--from" ? args.fromJedec : args.toJedec) = true;
        } else if (opt == "--from" || opt == "--to") {
            if (!parseFormat(value, format, opt == "--from")) {
                error = "unknown format '" + value + "'";
                return false;
            }
            if (opt == "--from")
                args.inFormat = format;
            else
                args.outFormat = *format;
        } else if (opt == "--blank") {
            if (value != "FF" && value != "ff" && value != "00") {
                error = "bad value '" + value + "' for --blank";
                return false;
            }
            args.blankIsFF = value != "00";
        } else if (opt == "--home") {
            args.home = value;
        } else if (opt == "--file-address" && number(UINT32_MAX)) {
            args.load.fileAddress = static_cast<std::uint32_t>(n);
        } else if (opt == "--buffer-address" && number(UINT32_MAX)) {
            args.load.bufferAddress = static_cast<std::uint32_t>(n);
        } else if (opt == "--size" && number(UINT32_MAX)) {
            args.load.size = static_cast<std::uint32_t>(n);
            args.sizeGiven = true;
        } else if (opt == "--file-lane" && number(buffers::FIO_LANE_4OF4)) {
            args.load.fileLane = static_cast<std::uint32_t>(n);
        } else if (opt == "--buffer-lane" && number(buffers::FIO_LANE_4OF4)) {
            args.load.bufferLane = static_cast<std::uint32_t>(n);
        } else if (opt == "--clear" && number(buffers::FIO_CLEAR_FF)) {
            args.load.clearOption = static_cast<std::uint16_t>(n);
        } else if (opt == "--save-address" && number(UINT32_MAX)) {
            args.saveAddress = static_cast<std::uint32_t>(n);
        } else if (opt == "--save-size" && number(UINT32_MAX)) {
            args.saveSize = static_cast<std::uint32_t>(n);
        } else if (opt == "--save-lane" && number(buffers::FIO_LANE_4OF4)) {
            args.saveLane = static_cast<std::uint32_t>(n);
        } else if (opt == "--data-width" && number(64)) {
            args.dataWidth = static_cast<std::uint16_t>(n);
        } else if (opt == "--fuses" && number(UINT32_MAX)) {
            args.fuses = static_cast<std::uint32_t>(n);
        } else if (opt == "--fusemap") {
            args.fuseMap = value;
        } else if (opt == "--line" && number(256)) {
            if (n == 0) {
                error = "bad value '" + value + "' for --line";
                return false;
            }
            args.line = static_cast<std::uint16_t>(n);
        } else {
            return false; // unknown, or a bad number with its reason in error
        }
    }
    if (args.check && (args.toJedec || (args.inFormat && !args.fromJedec))) {
        error = "--check reads a JEDEC input and writes nothing";
        return false;
    }
    if (files.size() != (args.check ? 1u : 2u))
        return false;
    args.fromJedec = args.fromJedec || args.check;
    args.input = files[0];
    args.output = args.check ? "" : files[1];
    return true;
}
