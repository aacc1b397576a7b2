/*
 * Holds its elements in one block allocated at construction and moves them by memcpy, so they must
 * be trivially copyable. count_ is both the number held and the index of the next free slot, and
 * push and pop keep the two flags in step with it.
 */
#include "programmer/compiler/stack.h"

#include <cstring>

namespace programmer {

Stack::Stack(std::int16_t elementSize, std::int16_t capacity)
    : elementSize_(elementSize > 0 ? elementSize : std::int16_t{1}), capacity_(capacity > 0 ? capacity : std::int16_t{1})
{
    elements_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(elementSize_) * static_cast<std::size_t>(capacity_));
    reset();
}

void Stack::reset()
{
    count_ = 0;
    full_ = 0;
    empty_ = 1;
}

bool Stack::push(const void* element)
{
    if (full_)
        return false;
    std::memcpy(elements_.get() + static_cast<std::size_t>(count_) * static_cast<std::size_t>(elementSize_), element,
                static_cast<std::size_t>(elementSize_));
    empty_ = 0;
    if (++count_ == capacity_)
        full_ = 1;
    return true;
}

bool Stack::pop(void* out)
{
    if (empty_)
        return false;
    full_ = 0;
    if (--count_ == 0)
        empty_ = 1;
    // count_ is already lowered, so it indexes the top element: with three held, slot 2 is copied.
    std::memcpy(out, elements_.get() + static_cast<std::size_t>(count_) * static_cast<std::size_t>(elementSize_),
                static_cast<std::size_t>(elementSize_));
    return true;
}

} // namespace programmer
