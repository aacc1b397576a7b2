/*
 * Converts a topic to its stored bytes and back. encodeTopic appends the fields through putU16 and
 * putU32, while decodeTopic reads them in the same order through a Reader, which holds the
 * position and refuses any step past the end. The two must agree on the order and width of each
 * field, so a change to one needs the same change in the other.
 */
#include "framework/help/help_format.h"

namespace framework::help {

// Low byte first: 0x1234 is stored as 34 12.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // The low half goes first, which keeps the whole number little-endian: 0x11223344 becomes 44
    // 33 22 11.
    putU16(out, static_cast<std::uint16_t>(v));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Topic: u16 title length, title, u16 paragraph count, then per paragraph u8 kind,
// u32 length and the text.
std::vector<std::uint8_t> encodeTopic(const Topic& topic)
{
    std::vector<std::uint8_t> out;
    // The cast keeps 16 bits, so the title must not exceed kMaxTitle; the paragraph count below is
    // bound by kMaxParagraphs in the same way.
    putU16(out, static_cast<std::uint16_t>(topic.title.size()));
    out.insert(out.end(), topic.title.begin(), topic.title.end());
    putU16(out, static_cast<std::uint16_t>(topic.paragraphs.size()));
    for (const Paragraph& p : topic.paragraphs) {
        out.push_back(p.verbatim ? kVerbatim : kWrapped);
        putU32(out, static_cast<std::uint32_t>(p.text.size()));
        out.insert(out.end(), p.text.begin(), p.text.end());
    }
    return out;
}

namespace {

class Reader {
public:
    Reader(const std::uint8_t* b, std::size_t n) : b_(b), n_(n) {}
    // Compares with what is left instead of adding k to at_, a sum that could overflow. at_ never
    // passes n_, so the subtraction cannot wrap, and a refused step leaves the position unchanged.
    bool take(std::size_t k) { return k <= n_ - at_ ? (at_ += k, true) : false; }
    // ok is only ever set to false here, so a caller can make several reads in a row and test it
    // once.
    std::uint32_t number(std::size_t bytes, bool& ok)
    {
        std::size_t from = at_;
        if (!take(bytes)) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (std::size_t i = bytes; i-- > 0;)
            v = v << 8 | b_[from + i];
        return v;
    }
    bool text(std::size_t k, std::string& out)
    {
        std::size_t from = at_;
        if (!take(k))
            return false;
        out.assign(reinterpret_cast<const char*>(b_ + from), k);
        return true;
    }
    bool done() const { return at_ == n_; }

private:
    const std::uint8_t* b_;
    std::size_t n_;
    std::size_t at_ = 0;
};

} // namespace

bool decodeTopic(const std::uint8_t* bytes, std::size_t size, Topic& topic)
{
    Reader r(bytes, size);
    bool ok = true;
    std::size_t titleSize = r.number(2, ok);
    if (!ok || !r.text(titleSize, topic.title))
        return false;
    std::size_t count = r.number(2, ok);
    topic.paragraphs.clear();
    for (std::size_t i = 0; ok && i < count; ++i) {
        std::uint32_t kind = r.number(1, ok);
        std::size_t length = r.number(4, ok);
        Paragraph p{kind == kVerbatim, {}};
        // A false result can leave topic partly filled, with the title and earlier paragraphs
        // already stored.
        if (!ok || kind > kVerbatim || !r.text(length, p.text))
            return false;
        topic.paragraphs.push_back(std::move(p));
    }
    // Bytes left over after the last paragraph also make the topic invalid.
    return ok && r.done();
}

} // namespace framework::help
