/*
 * Emits structured control flow in one pass. A forward jump gets a zero offset word whose position
 * goes on open_; the call that closes the structure pops it and patches in the distance to the
 * target. Breaks and continues stay on open_ until their loop closes, and aside_ holds entries
 * while a search goes deeper. Calls must nest as the source does, with finish() last.
 */
#include "programmer/compiler/structures.h"

#include <cstdio>
#include <limits>

namespace programmer {

namespace {

enum EntryKind : std::uint32_t { kIf = 0, kElse = 1, kWhile = 3, kRepeat = 5, kBreak = 7, kContinue = 8, kPinLoop = 9 };

constexpr std::int16_t kOpenStructures = 30;
// Words of a compare instruction, op to offset word; the offset word is its last.
constexpr auto kCompareWords = static_cast<std::int64_t>(instructionWords(RuntimeOp::kCmp));
static_assert(instructionWords(RuntimeOp::kCmpD) == instructionWords(RuntimeOp::kCmp));
// The compare op stands this many words before its offset word.
constexpr std::int64_t kCompareToOffset = kCompareWords - 1;

const char* kindName(std::uint32_t kind)
{
    switch (kind) {
    case kIf: return "if";
    case kElse: return "else";
    case kWhile: return "while";
    case kRepeat: return "repeat";
    case kBreak: return "break";
    case kContinue: return "continue";
    default: return "pin loop";
    }
}

} // namespace

// The 8 is the byte size of Entry, two 32-bit words; it must change with Entry, since the stacks
// copy this many bytes.
CodeOutput::CodeOutput() : open_(8, kOpenStructures), aside_(8, kOpenStructures) { words_.reserve(1024); }

void CodeOutput::checkSize() const
{
    if (words_.size() > kMaxCodeWords)
        throw CompileFault{"code longer than 65534 words"};
}

void CodeOutput::push(std::uint32_t kind, std::uint32_t position)
{
    const Entry entry{kind, position};
    if (!open_.push(&entry))
        throw CompileFault{"more than 30 open structures"};
}

// Offsets count words from the offset word itself, not from its op: a word at 6 aiming at 12 gets
// 6.
void CodeOutput::patch(std::uint32_t position, std::int64_t offset)
{
    if (offset < std::numeric_limits<std::int16_t>::min() || offset > std::numeric_limits<std::int16_t>::max()) {
        char text[64];
        std::snprintf(text, sizeof text, "jump of %lld words out of range", static_cast<long long>(offset));
        throw CompileFault{text};
    }
    words_[position] = static_cast<std::uint16_t>(static_cast<std::int16_t>(offset));
}

CodeOutput::Entry CodeOutput::takeStructure(const char* closing, const char* start)
{
    Entry entry{};
    bool found = false;
    while (open_.pop(&entry)) {
        if (entry.kind != kBreak && entry.kind != kContinue) {
            found = true;
            break;
        }
        aside_.push(&entry); // never full: it holds no more than the open stack did
    }
    // Popping aside_ reverses the order again, so the breaks and continues stand as before and the
    // enclosing loop still finds them.
    Entry kept{};
    while (aside_.pop(&kept))
        open_.push(&kept);
    if (!found)
        throw CompileFault{std::string(closing) + " without " + start};
    return entry;
}

// Writes six words and leaves the seventh, the offset word, to the caller. A buffer on the right
// also takes two words, which keeps both forms equally long.
void CodeOutput::compare(std::uint8_t buffer, std::uint8_t code, std::uint32_t right, bool rightIsBuffer)
{
    op(rightIsBuffer ? RuntimeOp::kCmp : RuntimeOp::kCmpD);
    dword(buffer);
    word(code);
    dword(right);
}

void CodeOutput::ifOpen(std::uint8_t buffer, std::uint8_t code, std::uint32_t right, bool rightIsBuffer, bool loop)
{
    compare(buffer, code, right, rightIsBuffer);
    push(loop ? kWhile : kIf, here());
    word(0);
}

void CodeOutput::elseOpen()
{
    const Entry taken = takeStructure("else", "if");
    if (taken.kind != kIf)
        throw CompileFault{std::string("else over an open ") + kindName(taken.kind)};
    // Emitted before the if is patched, so a failed condition lands behind this jump. With the
    // if's offset word at 6 and the jump at 10, the else branch starts at 12 and the if gets 6.
    op(RuntimeOp::kJump);
    const std::uint32_t p = here();
    word(0);
    push(kElse, p);
    patch(taken.position, static_cast<std::int64_t>(here()) - taken.position);
}

void CodeOutput::endIf()
{
    const Entry taken = takeStructure("end if", "if");
    if (taken.kind != kIf && taken.kind != kElse)
        throw CompileFault{std::string("end if over an open ") + kindName(taken.kind)};
    patch(taken.position, static_cast<std::int64_t>(here()) - taken.position);
}

void CodeOutput::endWhile()
{
    Entry entry{};
    for (;;) {
        if (!open_.pop(&entry))
            throw CompileFault{"end while without while"};
        if (entry.kind == kWhile)
            break;
        // A continue waits for the while entry, which gives its target; a break's target is
        // already known, just behind the two-word closing jump.
        if (entry.kind == kContinue)
            aside_.push(&entry);
        else if (entry.kind == kBreak)
            patch(entry.position, static_cast<std::int64_t>(here()) + 2 - entry.position);
        else
            throw CompileFault{std::string("end while over an open ") + kindName(entry.kind)};
    }
    // Jumping back to the compare tests the condition anew: with the while's offset word at 6 and
    // the closing jump's at 11, the compare is at 0 and the offset is -11.
    const std::int64_t compareAt = static_cast<std::int64_t>(entry.position) - kCompareToOffset;
    Entry pending{};
    while (aside_.pop(&pending))
        patch(pending.position, compareAt - pending.position);
    op(RuntimeOp::kJump);
    const std::uint32_t p = here();
    word(0);
    patch(p, compareAt - p);
    patch(entry.position, static_cast<std::int64_t>(here()) - entry.position);
}

// Emits no words: the entry holds the start of the body, which until() uses as a target, not an
// offset word to patch.
void CodeOutput::repeat() { push(kRepeat, here()); }

void CodeOutput::until(std::uint8_t buffer, std::uint8_t code, std::uint32_t right, bool rightIsBuffer)
{
    Entry entry{};
    for (;;) {
        if (!open_.pop(&entry))
            throw CompileFault{"until without repeat"};
        if (entry.kind == kRepeat)
            break;
        if (entry.kind != kBreak && entry.kind != kContinue)
            throw CompileFault{std::string("until over an open ") + kindName(entry.kind)};
        aside_.push(&entry);
    }
    // The compare is not written yet, so a continue lands at here() and a break seven words
    // further: with here() at 5, a break's offset word at 3 gets 9.
    Entry pending{};
    while (aside_.pop(&pending))
        patch(pending.position, static_cast<std::int64_t>(here()) - pending.position +
                                    (pending.kind == kBreak ? kCompareWords : 0));
    compare(buffer, code, right, rightIsBuffer);
    const std::uint32_t p = here();
    word(0);
    patch(p, static_cast<std::int64_t>(entry.position) - p);
}

void CodeOutput::breakOrContinue(bool isContinue)
{
    op(RuntimeOp::kJump);
    push(isContinue ? kContinue : kBreak, here());
    word(0);
}

void CodeOutput::pinLoop(std::uint8_t list, std::uint8_t mask)
{
    op(RuntimeOp::kPinLoop);
    word(list);
    word(mask);
    push(kPinLoop, here());
    word(0);
}

void CodeOutput::endPinLoop()
{
    // Written before the patch, so the loop's offset leads past it.
    op(RuntimeOp::kEndPinLoop);
    const Entry taken = takeStructure("end pin loop", "pin loop");
    if (taken.kind != kPinLoop)
        throw CompileFault{std::string("end pin loop over an open ") + kindName(taken.kind)};
    patch(taken.position, static_cast<std::int64_t>(here()) - taken.position);
}

void CodeOutput::finish()
{
    Entry entry{};
    std::string reason;
    while (open_.pop(&entry))
        if (entry.kind == kBreak || entry.kind == kContinue) {
            if (reason.empty())
                reason = std::string(kindName(entry.kind)) + " outside a loop";
        } else {
            // An unclosed structure overrides a stray break: a while left open around a break is
            // reported as the while not closed.
            reason = std::string(kindName(entry.kind)) + " not closed";
            break;
        }
    if (!reason.empty())
        throw CompileFault{reason};
}

} // namespace programmer
