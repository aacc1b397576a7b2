// helpbuild SOURCE OUTPUT: compiles a help source into a help file.
// helpbuild --list FILE: prints each help context and its topic's title.
#include "framework/help/help_compiler.h"
#include "framework/help/help_file.h"
#include "framework/report/error_report.h"
#include "framework/text/cp437_text.h"
#include "platform/byte_order_mark.h"
#include "platform/replace_file.h"
#include "tools/cli/command_line.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>
#include <string>

namespace {

constexpr tools::ToolUsage kTool = {
    "helpbuild", "helpbuild SOURCE OUTPUT | helpbuild --list FILE",
    "  SOURCE OUTPUT   compiles the help source (docs/help-format.md) into the help file OUTPUT;\n"
    "                  on an error prints \"SOURCE:line: text\" and writes nothing\n"
    "  --list FILE     prints each help context of FILE and its topic's title\n"};

int list(const char* path)
{
    std::string bytes, reason;
    if (!tools::readInput(path, bytes, reason))
        return tools::failure(kTool, path, reason);
    framework::setErrorReport([path](const std::string& text) { std::fprintf(stderr, "helpbuild: %s: %s\n", path, text.c_str()); });
    framework::THelpFile file(std::make_unique<std::istringstream>(bytes));
    for (const auto& entry : file.index()) {
        auto topic = file.readTopic(entry);
        if (!topic)
            return tools::kExitFailure;
        std::printf("%u\t%s\n", static_cast<unsigned>(entry.context), framework::cp437ToUtf8(topic->title).c_str());
    }
    return file.valid() ? 0 : tools::kExitFailure;
}

int build(const char* sourcePath, const std::string& output)
{
    std::string source, reason;
    if (!tools::readInput(sourcePath, source, reason))
        return tools::failure(kTool, sourcePath, reason);
    framework::help::CompileError error;
    auto bytes = framework::help::compileHelp(platform::withoutByteOrderMark(source), error);
    if (!bytes) {
        std::fprintf(stderr, "%s:%d: %s\n", sourcePath, error.line, error.message.c_str());
        return tools::kExitFailure;
    }
    // Written beside the output and renamed over it, so a failed build loses no file.
    std::string why;
    if (!platform::replaceFile(output, std::as_bytes(std::span(*bytes)), why)) {
        std::fprintf(stderr, "helpbuild: %s\n", why.c_str());
        return tools::kExitFailure;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (tools::helpAsked(argc, argv))
        return tools::printHelp(kTool);
    if (argc != 3 || tools::unknownOption(argc, argv, {"--list"}))
        return tools::usageError(kTool);
    if (std::strcmp(argv[1], "--list") == 0)
        return list(argv[2]);
    return build(argv[1], argv[2]);
}
