#include "ui/numeric/number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace ui {

namespace {

constexpr std::uint64_t kMaxMagnitude = 0xFFFFFFFFu;

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDecimal(char c) { return c >= '0' && c <= '9'; }

// The value of c as a digit, or 36 when it is none.
unsigned digitValue(char c)
{
    if (isDecimal(c))
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned>(c - 'A' + 10);
    return 36;
}

std::size_t skipBlanks(std::string_view s, std::size_t i)
{
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}

std::size_t skipDecimals(std::string_view s, std::size_t i)
{
    while (i < s.size() && isDecimal(s[i]))
        ++i;
    return i;
}

// The decimal exponent of the first significant digit of a validated lexeme, plus the
// written exponent: positive for a magnitude of at least 1.
long long magnitudeOf(std::string_view digits, long long exponent)
{
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::size_t first = digits.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    const long long lead = first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    return lead + exponent;
}

} // namespace

UnsignedReading readUnsigned(std::string_view text, unsigned radix)
{
    std::size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (radix == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        digitValue(text[i + 2]) < 16)
        i += 2;
    const std::size_t digits = i;
    std::uint64_t magnitude = 0;
    bool over = false;
    for (; i < text.size() && digitValue(text[i]) < radix; ++i) {
        magnitude = magnitude * radix + digitValue(text[i]);
        if (magnitude > kMaxMagnitude) {
            over = true;
            magnitude = kMaxMagnitude + 1;   // stays above the limit, never wraps
        }
    }
    if (i == digits)
        return {0, false, text};
    UnsignedReading r;
    r.outOfRange = over;
    r.rest = text.substr(i);
    if (over)
        r.value = 0xFFFFFFFFu;
    else {
        const auto v = static_cast<std::uint32_t>(magnitude);
        r.value = negative ? 0u - v : v;
    }
    return r;
}

FloatReading readFloat(std::string_view text)
{
    std::size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t mantissa = i;
    std::size_t end = skipDecimals(text, i);
    std::size_t count = end - i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = skipDecimals(text, end + 1);
        count += fraction - end - 1;
        end = fraction;
    }
    if (count == 0)
        return {0, text};
    const std::size_t mantissaEnd = end;
    long long exponent = 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        const std::size_t expEnd = skipDecimals(text, j);
        if (expEnd > j) {
            for (std::size_t k = j; k < expEnd; ++k)
                exponent = std::min(exponent * 10 + (text[k] - '0'), 100000LL);
            if (negativeExponent)
                exponent = -exponent;
            end = expEnd;
        }
    }
    float value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + mantissa, text.data() + end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        const long long magnitude = magnitudeOf(text.substr(mantissa, mantissaEnd - mantissa), exponent);
        value = magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    (void)ptr;
    return {negative ? -value : value, text.substr(end)};
}

std::string formatUnsigned(std::uint32_t value, unsigned radix, bool upperCase)
{
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, static_cast<int>(radix));
    (void)ec;
    std::string s(buf, end);
    if (upperCase)
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return s;
}

std::string formatGeneral(double value, int digits)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    (void)ec;
    return std::string(buf, end);
}

} // namespace ui
