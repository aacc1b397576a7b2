/*
 * Streams the variable names as a 16-bit count followed by that many strings. Reading replaces the
 * old list, even when it fails.
 */
#include "programmer/family/var_name.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <cstdint>

namespace programmer {

void TVarName::read(framework::ipstream& is)
{
    names_.clear();
    const std::size_t at = is.offset();
    const std::int16_t n = is.readI16();
    // Every name takes at least one byte, so a count above the bytes left is refused before the
    // loop starts.
    if (is.ok() && (n < 0 || static_cast<std::size_t>(n) > is.remaining())) {
        is.failAt(at, "variable name count " + std::to_string(n) + " does not fit the data");
        return;
    }
    for (std::int16_t i = 0; i < n && is.ok(); ++i)
        names_.push_back(is.readString(kMaxVarName - 1).value_or(""));
}

void TVarName::write(framework::opstream& os) const
{
    // Checked before anything is written, since count() would wrap above 32767.
    if (names_.size() > kMaxVarNames) {
        os.fail("more than 32767 variable names");
        return;
    }
    os.writeI16(count());
    for (const auto& name : names_)
        os.writeString(name, kMaxVarName - 1);
}

std::string_view TVarName::name(int i) const
{
    // The sign is tested first, because a negative index would become a huge one in the cast.
    return i >= 0 && static_cast<std::size_t>(i) < names_.size() ? std::string_view(names_[static_cast<std::size_t>(i)])
                                                                  : std::string_view();
}

} // namespace programmer
