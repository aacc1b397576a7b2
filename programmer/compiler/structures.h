#pragma once
// The open structures of one function being compiled: the word output and the two stacks of
// control entries through which if, else, while, repeat, break, continue and pin loops get
// their jump offsets patched. Every rule failure throws CompileFault.
#include "programmer/compiler/stack.h"
#include "programmer/records/runtime_ops.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace programmer {

struct CompileFault {
    std::string reason;
};

// The largest word count whose length entry (count + 1) still fits a u16.
inline constexpr std::size_t kMaxCodeWords = 65534;

class CodeOutput {
public:
    CodeOutput();

    void word(std::uint32_t value) { words_.push_back(static_cast<std::uint16_t>(value)); }
    void op(RuntimeOp op) { word(static_cast<std::uint32_t>(op)); }
    void dword(std::uint32_t value)
    {
        word(value & 0xFFFF);
        word(value >> 16);
    }
    std::uint32_t here() const { return static_cast<std::uint32_t>(words_.size()); }
    // Throws once the code outgrows its u16 length.
    void checkSize() const;

    // The compare and jump forms; each leaves an open offset word.
    // An if, or with loop a while: the condition compares buffer with a buffer or a value.
    void ifOpen(std::uint8_t buffer, std::uint8_t code, std::uint32_t right, bool rightIsBuffer, bool loop);
    void elseOpen();
    void endIf();
    void endWhile();
    void repeat();
    void until(std::uint8_t buffer, std::uint8_t code, std::uint32_t right, bool rightIsBuffer);
    void breakOrContinue(bool isContinue);
    void pinLoop(std::uint8_t list, std::uint8_t mask);
    void endPinLoop();
    // Throws when a structure is still open.
    void finish();

    const std::vector<std::uint16_t>& words() const { return words_; }

private:
    struct Entry {
        std::uint32_t kind;
        std::uint32_t position;
    };
    void compare(std::uint8_t buffer, std::uint8_t code, std::uint32_t right, bool rightIsBuffer);
    void push(std::uint32_t kind, std::uint32_t position);
    // The innermost entry that is not a break or continue, those above it kept in place.
    Entry takeStructure(const char* closing, const char* start);
    void patch(std::uint32_t position, std::int64_t offset);

    std::vector<std::uint16_t> words_;
    Stack open_;
    Stack aside_;
};

} // namespace programmer
