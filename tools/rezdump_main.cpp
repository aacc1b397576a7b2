// rezdump FILE [KEY]: prints a resource file's header, index and objects. Exits 1 when
// anything could not be read, after printing what could.
#include "framework/streams/file_bytes.h"
#include "tools/rez/dump.h"
#include "tools/rez/registration.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: rezdump FILE [KEY]\n");
        return 2;
    }
    tools::registerKnownClasses();
    std::string error;
    const auto bytes = framework::readFileBytes(argv[1], error);
    if (!bytes) {
        std::fprintf(stderr, "rezdump: %s\n", error.c_str());
        return 1;
    }
    std::string out;
    const bool ok = tools::dumpResourceFile(*bytes, argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt, out);
    std::fputs(out.c_str(), stdout);
    return ok ? 0 : 1;
}
