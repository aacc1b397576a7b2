#pragma once
// The serial number that the memory families program into each device and step on.
#include <cstdint>
#include <string>
#include <vector>

namespace buffers {

class TBuffer;

class TAutoIncrement {
public:
    enum Format : std::uint32_t { Binary = 0, AsciiHex = 1, AsciiDecimal = 2, Modulo26 = 3 };
    static constexpr std::uint32_t kMaxDigits = 16;

    // Loads the number, puts it into its format in the buffer and builds the text. A range
    // not inside the buffer, or an unknown format, makes the object invalid: it touches nothing.
    TAutoIncrement(std::uint32_t format, std::uint32_t start, std::uint32_t end, std::uint32_t step, TBuffer* buffer);

    void load();
    void store();
    void increment();

    bool valid() const { return valid_; }
    // The number as built at construction: bytes in ascending address order.
    const std::string& text() const { return text_; }
    std::uint32_t length() const { return static_cast<std::uint32_t>(digits_.size()); }

    // The text of the number in its format, over a sanitized copy: the buffer stays as it is.
    static std::string statusText(std::uint32_t format, std::uint32_t start, std::uint32_t end, const TBuffer& buffer);

private:
    // Geometry and validity only; nothing is read or written.
    TAutoIncrement(std::uint32_t format, std::uint32_t start, std::uint32_t end, const TBuffer& buffer);
    std::int32_t addressOf(std::uint32_t k) const;
    void loadFrom(const TBuffer& buffer);
    void sanitize();
    std::string buildText() const;

    std::uint32_t format_;
    std::uint32_t start_;
    std::uint32_t end_;
    std::uint32_t step_;
    TBuffer* buffer_;
    std::vector<std::uint8_t> digits_;
    std::string text_;
    bool valid_ = false;
};

} // namespace buffers
