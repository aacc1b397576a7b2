#pragma once
// rezdump's source mode: a family file printed as the rezbuild directives that build it again,
// byte for byte, with derived facts (DAC codes, times, socket lines and masks) as comments.
// An object no directive reproduces exactly is printed in the raw object form, its key and
// class name escaped where a bare word would not read back as the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// False with the reason when the file cannot be opened, an object has no source form or the
// printed source would build other bytes (objects out of order, other index fields).
bool dumpSource(const std::vector<std::uint8_t>& bytes, std::string& out, std::string& error);

} // namespace tools
