#include "buffers/jedec/jedec_fields.h"

#include "buffers/buffer.h"
#include "buffers/file_log.h"
#include "buffers/file_utils.h"
#include "buffers/progress.h"
#include "buffers/vectors.h"
#include "services/operator_services.h"

#include <algorithm>
#include <array>
#include <string>

namespace buffers {

namespace {

constexpr int kEnd = -1;
constexpr int kStx = 0x02;
constexpr int kEtx = 0x03;
constexpr std::uint64_t kNumberLimit = UINT32_MAX;

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
int hexValue(int c) { return c == kEnd ? -1 : hexDigit(static_cast<char>(c)); }
// v * 10 + the digit, growing no further than 2^32 - 1.
std::uint64_t withDigit(std::uint64_t v, int digit)
{
    return std::min<std::uint64_t>(v * 10 + static_cast<std::uint64_t>(digit - '0'), kNumberLimit);
}

// The stream's characters one at a time, read in blocks; the progress bar follows each block,
// and the characters handed out while summing are added into the transmission sum.
class Cursor {
public:
    Cursor(std::istream& in, const WorkProgress& bar, std::int64_t position)
        : buf_(*in.rdbuf()), bar_(bar), position_(position)
    {
    }

    int get()
    {
        if (at_ == end_ && !refill())
            return kEnd;
        const auto c = static_cast<unsigned char>(block_[at_++]);
        if (summing_)
            sum_ = static_cast<std::uint16_t>(sum_ + c);
        return c;
    }
    void startSum(int first)
    {
        summing_ = true;
        sum_ = static_cast<std::uint16_t>(first);
    }
    std::uint16_t stopSum()
    {
        summing_ = false;
        return sum_;
    }

private:
    bool refill()
    {
        end_ = static_cast<std::size_t>(std::max<std::streamsize>(buf_.sgetn(block_.data(), block_.size()), 0));
        at_ = 0;
        position_ += static_cast<std::int64_t>(end_);
        bar_.setPosition(position_);
        return end_ > 0;
    }

    std::streambuf& buf_;
    const WorkProgress& bar_;
    std::int64_t position_;
    std::array<char, 512> block_{};
    std::size_t at_ = 0, end_ = 0;
    bool summing_ = false;
    std::uint16_t sum_ = 0;
};

// Fuse states stored from a fuse number on, in pieces, cut at the array's end.
class FuseRun {
public:
    FuseRun(TBuffer& array, std::uint32_t first) : array_(array), next_(first), start_(first) {}
    ~FuseRun() { flush(); }
    FuseRun(const FuseRun&) = delete;
    FuseRun& operator=(const FuseRun&) = delete;

    void put(std::uint8_t state)
    {
        if (next_ >= static_cast<std::uint64_t>(array_.size()))
            return;
        piece_[n_++] = state;
        ++next_;
        if (n_ == piece_.size())
            flush();
    }

private:
    void flush()
    {
        if (n_ > 0)
            array_.write(piece_.data(), static_cast<std::int32_t>(start_), static_cast<std::int32_t>(n_));
        start_ += n_;
        n_ = 0;
    }

    TBuffer& array_;
    std::uint64_t next_;
    std::uint64_t start_;
    std::array<std::uint8_t, 4096> piece_; // filled before it is written
    std::size_t n_ = 0;
};

struct Number {
    std::uint32_t value;
    int stop; // the non-digit that ended it
};

Number readNumber(Cursor& c)
{
    std::uint64_t v = 0;
    int ch;
    while (isDigit(ch = c.get()))
        v = withDigit(v, ch);
    return {static_cast<std::uint32_t>(v), ch};
}

// The rest of a field up to its '*'; false at the end of the stream.
bool skipField(Cursor& c)
{
    for (int ch = c.get(); ch != '*'; ch = c.get())
        if (ch == kEnd)
            return false;
    return true;
}

// The characters of a field up to its '*' without those outside 33 to 127, at most limit of
// them kept; false at the end of the stream.
bool readText(Cursor& c, std::size_t limit, std::string& text)
{
    for (int ch = c.get(); ch != '*'; ch = c.get()) {
        if (ch == kEnd)
            return false;
        if (ch > 32 && ch < 128 && text.size() < limit)
            text.push_back(static_cast<char>(ch));
    }
    return true;
}

// A field's characters up to its '*', each given to take (which answers whether it is
// allowed); blanks skipped. False on any other character or the end of the stream.
template <class Take>
bool readStrict(Cursor& c, Take take)
{
    for (int ch = c.get(); ch != '*'; ch = c.get())
        if (!isBlank(ch) && (ch == kEnd || !take(ch)))
            return false;
    return true;
}

bool readBits(Cursor& c, TBuffer& array, std::uint32_t first)
{
    FuseRun run(array, first);
    return readStrict(c, [&](int ch) {
        if (ch != '0' && ch != '1')
            return false;
        run.put(static_cast<std::uint8_t>(ch - '0'));
        return true;
    });
}

bool readHexFuses(Cursor& c, TBuffer& array, std::uint32_t first)
{
    FuseRun run(array, first);
    return readStrict(c, [&](int ch) {
        const int v = hexValue(ch);
        for (int bit = 3; v >= 0 && bit >= 0; --bit)
            run.put(static_cast<std::uint8_t>((v >> bit) & 1));
        return v >= 0;
    });
}

// L and K: the fuse number, then the fuse data from it.
template <class Data>
bool readFuseField(Cursor& c, TBuffer& array, Data data)
{
    const Number n = readNumber(c);
    if (n.stop == kEnd)
        return false;
    return n.stop == '*' || data(c, array, n.value);
}

bool readFill(Cursor& c, TBuffer& fuses)
{
    std::uint64_t v = 0;
    bool digits = false;
    if (!readStrict(c, [&](int ch) {
            if (!isDigit(ch))
                return false;
            digits = true;
            v = withDigit(v, ch);
            return true;
        }) ||
        !digits)
        return false;
    if (fuses.size() > 0) {
        BufRangeT r;
        r.end = static_cast<std::uint32_t>(fuses.size() - 1);
        r.fillValue = static_cast<std::uint8_t>(v & 1);
        fuses.fill(r, 0);
    }
    return true;
}

bool readChecksum(Cursor& c, JedecReport& report)
{
    unsigned v = 0;
    int digits = 0;
    if (!readStrict(c, [&](int ch) {
            const int d = hexValue(ch);
            if (d < 0 || ++digits > 4)
                return false;
            v = v * 16 + static_cast<unsigned>(d);
            return true;
        }) ||
        digits == 0)
        return false;
    report.fileSum = static_cast<std::uint16_t>(v);
    return true;
}

bool readSecurity(Cursor& c, bool& secure)
{
    std::string text;
    if (!readText(c, 1, text))
        return false;
    secure = text == "1";
    logPrintf(LogKind::Detail, "%s", securityText(secure));
    return true;
}

// A vector number 0, an empty text and a number past the list's count change nothing. The
// first vector the list takes sets its width.
bool readVector(Cursor& c, TVectors& vectors, bool& widthSet)
{
    const Number n = readNumber(c);
    if (n.stop == kEnd)
        return false;
    if (n.stop == '*')
        return true;
    std::string text;
    if (!readText(c, static_cast<std::size_t>(TVectors::kMaxWidth) + 1, text))
        return false;
    if (n.value == 0 || text.empty() || n.value - 1 > vectors.count())
        return true;
    if (!widthSet) {
        if (text.size() > static_cast<std::size_t>(TVectors::kMaxWidth))
            return false;
        widthSet = true;
        if (text.size() != static_cast<std::size_t>(vectors.width()))
            vectors.reset(static_cast<std::int16_t>(text.size()));
    }
    vectors.insert(n.value - 1, text);
    return true;
}

// Q fields: QF gives the fuse count, the others are skipped.
bool readQuantity(Cursor& c, JedecReport& report)
{
    std::string text;
    if (!readText(c, 16, text))
        return false;
    if (text.size() > 1 && text[0] == 'F' && std::all_of(text.begin() + 1, text.end(), isDigit)) {
        std::uint64_t v = 0;
        for (const char d : text.substr(1))
            v = withDigit(v, d);
        report.fuseCount = static_cast<std::uint32_t>(v);
    }
    return true;
}

bool readField(Cursor& c, int letter, JedecTarget& t, JedecReport& report, bool& widthSet)
{
    switch (letter) {
    case '*':
        return true; // an empty field
    case 'L':
        return readFuseField(c, t.fuses, readBits);
    case 'K':
        return readFuseField(c, t.fuses, readHexFuses);
    case 'E':
        return t.eField ? readBits(c, *t.eField, 0) : skipField(c);
    case 'F':
        return readFill(c, t.fuses);
    case 'C':
        return readChecksum(c, report);
    case 'G':
        return readSecurity(c, t.secure);
    case 'V':
        return readVector(c, t.vectors, widthSet);
    case 'Q':
        return readQuantity(c, report);
    default:
        return skipField(c);
    }
}

// The text before STX and the first field, each logged; false without them.
bool readHead(Cursor& c)
{
    std::string text;
    int ch = c.get();
    for (; ch != kStx && ch != kEnd && text.size() < kFileTextLimit - 1; ch = c.get())
        text.push_back(static_cast<char>(ch));
    if (ch != kStx)
        return false;
    logPrintf(LogKind::Detail, "%s", text.c_str());
    c.startSum(kStx);
    text.clear();
    for (ch = c.get(); ch != '*' && ch != kEnd; ch = c.get())
        if (text.size() < kFileTextLimit)
            text.push_back(static_cast<char>(ch));
    if (ch == kEnd)
        return false;
    logPrintf(LogKind::Detail, "%s", text.c_str());
    return true;
}

} // namespace

std::uint16_t jedecFuseChecksum(TBuffer& fuses, TBuffer* eField)
{
    const std::uint16_t main = fuses.fuseSum(0);
    return static_cast<std::uint16_t>(main + (eField ? eField->fuseSum(fuses.size() % 8) : 0));
}

JedecOutcome readJedecFields(std::istream& in, JedecTarget& t, JedecReport& report)
{
    report = {};
    const std::int64_t start = in.tellg();
    if (start < 0)
        return JedecOutcome::corrupt;
    const std::int64_t length = streamLength(in);
    in.seekg(start);
    WorkProgress bar(true, "Read a JEDEC file", length, start, 1);
    Cursor c(in, bar, start);
    if (!readHead(c))
        return JedecOutcome::corrupt;
    bool widthSet = false;
    for (int ch = c.get(); ch != kEtx; ch = c.get())
        if (ch == kEnd || (!isBlank(ch) && !readField(c, ch, t, report, widthSet)))
            return JedecOutcome::corrupt;
    report.textSum = c.stopSum();
    unsigned digits = 0;
    int count = 0;
    for (int v; count < 4 && (v = hexValue(c.get())) >= 0; ++count)
        digits = digits * 16 + static_cast<unsigned>(v);
    if (count == 4)
        report.transmission = static_cast<std::uint16_t>(digits);
    report.fuseSum = jedecFuseChecksum(t.fuses, t.eField);
    return report.fileSum && *report.fileSum != report.fuseSum ? JedecOutcome::checksumError : JedecOutcome::good;
}

} // namespace buffers
