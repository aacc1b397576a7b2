// rezbuild SOURCE OUTPUT: builds a resource file from its text source. On the first
// error prints "file:line: text", exits 1 and writes nothing.
#include "framework/streams/file_bytes.h"
#include "framework/streams/resource_file.h"
#include "tools/rez/source.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: rezbuild SOURCE OUTPUT\n");
        return 2;
    }
    std::string error;
    const auto text = framework::readFileBytes(argv[1], error);
    if (!text) {
        std::fprintf(stderr, "rezbuild: %s\n", error.c_str());
        return 1;
    }
    framework::TResourceFile file(argv[2]);
    if (!tools::buildFromSource(std::string(text->begin(), text->end()), argv[1], file, error) ||
        !file.commit(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
