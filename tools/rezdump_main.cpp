// rezdump FILE [KEY]: prints a resource file's header, index and objects. Exits 1 when
// anything could not be read, after printing what could.
// rezdump --source FILE: prints a family file as the rezbuild source that builds it again.
#include "framework/streams/file_bytes.h"
#include "tools/rez/dump.h"
#include "tools/rez/registration.h"
#include "tools/rez/source_dump.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const bool source = argc == 3 && std::string(argv[1]) == "--source";
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: rezdump FILE [KEY] | rezdump --source FILE\n");
        return 2;
    }
    tools::registerKnownClasses();
    std::string error;
    const auto bytes = framework::readFileBytes(argv[source ? 2 : 1], error);
    if (!bytes) {
        std::fprintf(stderr, "rezdump: %s\n", error.c_str());
        return 1;
    }
    std::string out;
    if (source) {
        const bool ok = tools::dumpSource(*bytes, out, error);
        std::fputs(out.c_str(), stdout);
        if (!ok)
            std::fprintf(stderr, "rezdump: %s\n", error.c_str());
        return ok ? 0 : 1;
    }
    const bool ok = tools::dumpResourceFile(*bytes, argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt, out);
    std::fputs(out.c_str(), stdout);
    return ok ? 0 : 1;
}
