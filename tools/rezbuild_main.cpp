// rezbuild SOURCE OUTPUT: builds a resource file from its text source. On the first
// error prints "file:line: text", exits 1 and writes nothing.
#include "framework/streams/resource_file.h"
#include "platform/byte_order_mark.h"
#include "tools/cli/command_line.h"
#include "tools/rez/source.h"

#include <cstdio>
#include <string>

namespace {

constexpr tools::ToolUsage kTool = {
    "rezbuild", "rezbuild SOURCE OUTPUT",
    "Builds the resource file OUTPUT (a device library or a family file) from its text source.\n"
    "The source's directives are described in docs/resource-files.md and docs/family-files.md.\n"
    "On an error prints \"SOURCE:line: text\" and writes nothing.\n"};

} // namespace

int main(int argc, char** argv)
{
    if (tools::helpAsked(argc, argv))
        return tools::printHelp(kTool);
    if (argc != 3 || tools::unknownOption(argc, argv, {}))
        return tools::usageError(kTool);
    std::string text, reason;
    if (!tools::readInput(argv[1], text, reason))
        return tools::failure(kTool, argv[1], reason);
    framework::TResourceFile file(argv[2]);
    std::string error;
    if (!tools::buildFromSource(platform::withoutByteOrderMark(text), argv[1], file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return tools::kExitFailure;
    }
    if (!file.commit(&error)) {
        std::fprintf(stderr, "rezbuild: %s\n", error.c_str());
        return tools::kExitFailure;
    }
    return 0;
}
