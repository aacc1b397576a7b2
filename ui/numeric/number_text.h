#pragma once
// Numbers read from and written to text by our own rules, the same in every locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

struct UnsignedReading {
    // The number, negated modulo 2^32 after a '-'; 0xFFFFFFFF when out of range.
    std::uint32_t value = 0;
    // The magnitude is above 0xFFFFFFFF.
    bool outOfRange = false;
    // What follows the number; the whole text when it starts with no number.
    std::string_view rest;
};

// An integer in radix (2 to 36): leading blanks, an optional sign, in radix 16 an optional
// 0x or 0X before a digit, then digits of the radix in either case.
UnsignedReading readUnsigned(std::string_view text, unsigned radix);

struct FloatReading {
    // Rounded to the nearest float; an overflowing magnitude is infinite, an underflowing 0.
    float value = 0;
    std::string_view rest;
};

// A decimal fraction: leading blanks, an optional sign, digits with an optional point
// (at least one digit), an optional exponent (e or E, optional sign, digits).
FloatReading readFloat(std::string_view text);

// value in radix (2 to 36), digits above 9 in upper or lower case.
std::string formatUnsigned(std::uint32_t value, unsigned radix, bool upperCase);
// value as printf's "%.<digits>g" writes it in the C locale.
std::string formatGeneral(double value, int digits);

} // namespace ui
