#pragma once
// rezdump's source mode: a family file printed as the rezbuild directives that build it again,
// byte for byte, with derived facts (DAC codes, times, socket lines and masks) as comments.
// An object no directive reproduces exactly is printed in the raw object form.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// False with the reason when the file cannot be opened or an object cannot be read.
bool dumpSource(const std::vector<std::uint8_t>& bytes, std::string& out, std::string& error);

} // namespace tools
