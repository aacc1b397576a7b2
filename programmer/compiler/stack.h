#pragma once
// A fixed-capacity stack of equal-sized elements copied in and out by bytes; the code
// generators keep their open structures on it.
#include <cstdint>
#include <memory>

namespace programmer {

class Stack {
public:
    // A size or capacity of 0 becomes 1.
    Stack(std::int16_t elementSize, std::int16_t capacity);

    void reset();
    // False when full; the element is not taken.
    bool push(const void* element);
    // False when empty; out is left untouched.
    bool pop(void* out);

    std::int16_t count() const { return count_; }
    std::int16_t capacity() const { return capacity_; }
    bool full() const { return full_ != 0; }
    bool empty() const { return empty_ != 0; }

private:
    std::unique_ptr<std::uint8_t[]> elements_;
    std::int16_t elementSize_;
    std::int16_t capacity_;
    std::int16_t count_ = 0;
    std::int32_t full_ = 0;
    std::int32_t empty_ = 1;
};

} // namespace programmer
