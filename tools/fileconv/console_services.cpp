#include "tools/fileconv/console_services.h"

#include <cstdio>

int ConsoleServices::logPrintf(LogKind, const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    return 0;
}

std::uint16_t ConsoleServices::messageBox(const std::string& text, std::uint16_t)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    return ui::kCmOK;
}
