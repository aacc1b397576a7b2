#include "tools/rez/bound_dump.h"

#include "framework/streams/resource_file.h"
#include "programmer/binding/bind_device.h"
#include "programmer/devcode/link_chain.h"
#include "tools/asm/algorithm_text.h"

#include <algorithm>
#include <cstdio>

namespace tools {

namespace {

constexpr std::size_t kWordsPerLine = 8;

void appendFunction(std::string& out, int index, const programmer::KernelFunction& f)
{
    char line[80];
    std::snprintf(line, sizeof line, "function %d kind %d length %u\n", index, static_cast<int>(f.kind),
                  static_cast<unsigned>(f.length));
    out += line;
    // Interpreted code is its word count and that many words; other kinds keep their bytes.
    if (f.kind == programmer::KFN_INTERPRETED && !f.code.empty()) {
        out += listAlgorithm(f.code.data() + 1, std::min<std::size_t>(f.code[0], f.code.size() - 1));
        return;
    }
    for (std::size_t i = 0; i < f.code.size(); i += kWordsPerLine) {
        std::snprintf(line, sizeof line, "  %04zx:", i);
        out += line;
        for (std::size_t j = i; j < f.code.size() && j < i + kWordsPerLine; ++j) {
            std::snprintf(line, sizeof line, " %04x", static_cast<unsigned>(f.code[j]));
            out += line;
        }
        out += '\n';
    }
}

} // namespace

bool dumpBoundDevice(const std::vector<std::uint8_t>& bytes, const std::string& path, std::uint16_t id,
                     std::string& out, std::string& error)
{
    auto file = framework::TResourceFile::fromBytes(bytes, error, path);
    if (!file)
        return false;
    auto obj = file->get("Kernel", &error);
    std::unique_ptr<programmer::TKernel> kernel(dynamic_cast<programmer::TKernel*>(obj.get()));
    if (!kernel) {
        if (obj)
            error = std::string("Kernel is of class ") + obj->streamableName();
        return false;
    }
    obj.release();
    std::vector<programmer::CFunction> cFunctions(static_cast<std::size_t>(kernel->header().cfunCount));
    programmer::DevRecordT device;
    device.codeId = id;
    if (!programmer::bindDeviceCode(*kernel, device, *file, cFunctions, error))
        return false;
    out += programmer::codeKey(programmer::kCodeDev, id) + " bound\n";
    for (int i = 0; i < kernel->header().functionCount; ++i)
        if (kernel->function(i).defined)
            appendFunction(out, i, kernel->function(i));
    return true;
}

} // namespace tools
