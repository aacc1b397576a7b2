#pragma once
// Replacing a whole file: the new content goes to a temporary file of its own beside the
// target, is flushed and synced, and is renamed over the target, so the target holds either
// the old content or the new one in full. A target that exists keeps its mode; a new one
// gets 0644.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>

namespace platform {

// Puts the whole content on the stream; false gives up, and the target stays as it was.
using ContentWriter = std::function<bool(std::ostream&)>;

// On failure the target is untouched, no temporary is left, and why names the file and the
// reason.
bool replaceFile(const std::string& path, const ContentWriter& write, std::string& why);
bool replaceFile(const std::string& path, std::span<const std::byte> bytes, std::string& why);

// Test hook: replacing fails at one step with an error, as a read-only directory (create),
// a full disk (write, once afterBytes bytes have reached the file) or a failing disk (sync)
// would. ReplaceFault{} clears it.
struct ReplaceFault {
    enum class Step { none, create, write, sync };
    Step step = Step::none;
    int error = 0;
    std::uint64_t afterBytes = 0;
};
void injectReplaceFault(const ReplaceFault& fault);

} // namespace platform
