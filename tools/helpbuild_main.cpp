// helpbuild <source> <output>: compiles a help source into a help file.
// helpbuild --list <file>: prints each help context and its topic's title.
#include "framework/help/help_compiler.h"
#include "framework/help/help_file.h"
#include "framework/report/error_report.h"
#include "framework/text/cp437_text.h"
#include "platform/replace_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: helpbuild <source> <output>\n       helpbuild --list <file>\n");
    return 2;
}

int list(const char* path)
{
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) {
        std::fprintf(stderr, "helpbuild: cannot open %s\n", path);
        return 1;
    }
    framework::setErrorReport([path](const std::string& text) { std::fprintf(stderr, "helpbuild: %s: %s\n", path, text.c_str()); });
    framework::THelpFile file(std::move(in));
    for (const auto& entry : file.index()) {
        auto topic = file.readTopic(entry);
        if (!topic)
            return 1;
        std::printf("%u\t%s\n", static_cast<unsigned>(entry.context), framework::cp437ToUtf8(topic->title).c_str());
    }
    return file.valid() ? 0 : 1;
}

int build(const char* sourcePath, const std::string& output)
{
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpbuild: cannot open %s\n", sourcePath);
        return 1;
    }
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    framework::help::CompileError error;
    auto bytes = framework::help::compileHelp(source, error);
    if (!bytes) {
        std::fprintf(stderr, "%s:%d: %s\n", sourcePath, error.line, error.message.c_str());
        return 1;
    }
    // Written beside the output and renamed over it, so a failed build loses no file.
    std::string why;
    if (!platform::replaceFile(output, std::as_bytes(std::span(*bytes)), why)) {
        std::fprintf(stderr, "helpbuild: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    if (std::strcmp(argv[1], "--list") == 0)
        return list(argv[2]);
    return build(argv[1], argv[2]);
}
