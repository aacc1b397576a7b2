#include "programmer/binding/compile_step.h"

#include "programmer/compiler/compile_function.h"

namespace programmer {

bool generateCode(TKernel& kernel, int index, const std::uint8_t* bytes, std::uint16_t length, std::int32_t kind,
                  std::string& error)
{
    const CompileResult result = compileFunction(kernel, index, bytes, length, kind);
    if (!result)
        error = result.text();
    return result.ok;
}

} // namespace programmer
