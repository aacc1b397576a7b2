#include "buffers/pof/pof_core_code.h"

#include "buffers/file_utils.h"
#include "buffers/little_endian.h"
#include "buffers/vectors.h"
#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <array>
#include <fstream>
#include <optional>

namespace buffers {

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kPacketHeaderSize = 6;
constexpr std::uint64_t kMaxRecordSize = static_cast<std::uint64_t>(TVectors::kMaxWidth) + 1;

// The mode a packet of the rule sets; false for the other mode than the one set.
bool takeMode(const PofTagRule& rule, std::int16_t& mode)
{
    if (rule.mode == 0)
        return true;
    if (mode != 0 && mode != rule.mode)
        return false;
    mode = rule.mode;
    return true;
}

} // namespace

// The bytes of the stream from a base position on, read only where the stream holds all of
// them.
class TPOFCoreCode::Parse {
public:
    Parse(TPOFCoreCode& code, std::istream& in, TVectors* vectors) : code_(code), in_(in), vectors_(vectors)
    {
        base_ = in.tellg();
        end_ = streamLength(in);
    }

    bool run()
    {
        std::array<std::uint8_t, kHeaderSize> head{};
        if (base_ < 0 || end_ < base_ || !read(0, head.data(), head.size()))
            return false;
        const auto count = getLE<std::uint32_t>(head.data() + 8);
        std::uint64_t offset = kHeaderSize;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::array<std::uint8_t, kPacketHeaderSize> header{};
            if (!read(offset, header.data(), header.size()))
                return false;
            const auto tag = getLE<std::uint16_t>(header.data());
            const auto length = getLE<std::uint32_t>(header.data() + 2);
            offset += kPacketHeaderSize;
            if (!packet(tag, length, offset))
                return false;
            offset += length;
        }
        return true;
    }

private:
    bool holds(std::uint64_t offset, std::uint64_t n) const
    {
        return offset <= static_cast<std::uint64_t>(end_ - base_) && n <= static_cast<std::uint64_t>(end_ - base_) - offset;
    }
    bool read(std::uint64_t offset, std::uint8_t* to, std::uint64_t n)
    {
        if (!holds(offset, n))
            return false;
        in_.clear();
        in_.seekg(base_ + static_cast<std::int64_t>(offset));
        return in_.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n)).good();
    }
    std::optional<std::vector<std::uint8_t>> bytes(std::uint64_t offset, std::uint64_t n)
    {
        if (!holds(offset, n))
            return std::nullopt;
        std::vector<std::uint8_t> b(static_cast<std::size_t>(n));
        return read(offset, b.data(), n) ? std::optional(std::move(b)) : std::nullopt;
    }
    void keep(std::uint16_t tag, std::uint32_t length, std::vector<std::uint8_t> body)
    {
        code_.packets_->insertOwned(std::make_unique<TPOFUnit>(tag, length, std::move(body)));
    }

    bool packet(std::uint16_t tag, std::uint32_t length, std::uint64_t at)
    {
        const PofTagRule rule = pofTagRule(tag);
        if (!takeMode(rule, code_.mode_))
            return false;
        switch (rule.kind) {
        case PofTagKind::invalid:
            return false;
        case PofTagKind::ignored:
            return true;
        case PofTagKind::text:
        case PofTagKind::textUnit:
        case PofTagKind::bodyUnit:
            return body(rule.kind, tag, length, at);
        case PofTagKind::security: {
            std::array<std::uint8_t, 2> word{};
            if (length < word.size() || !read(at, word.data(), word.size()))
                return false;
            code_.securityWord_ = getLE<std::uint16_t>(word.data());
            code_.securityRead_ = true;
            return true;
        }
        case PofTagKind::area:
            return area(rule, tag, length, at);
        case PofTagKind::zeros:
            if (length > kMaxPofUnitBody || !holds(at, length))
                return false;
            keep(tag, length, std::vector<std::uint8_t>(length, 0));
            return true;
        case PofTagKind::vectors:
            return vectorPacket(length, at);
        }
        return false;
    }

    // Texts go to the messages up to a NUL; units keep the whole body.
    bool body(PofTagKind kind, std::uint16_t tag, std::uint32_t length, std::uint64_t at)
    {
        if (kind != PofTagKind::text && length > kMaxPofUnitBody)
            return false;
        auto b = bytes(at, length);
        if (!b)
            return false;
        if (kind != PofTagKind::bodyUnit) {
            std::string text(b->begin(), b->end());
            code_.messages_.push_back(text.substr(0, text.find('\0')));
        }
        if (kind != PofTagKind::text)
            keep(tag, length, std::move(*b));
        return true;
    }

    bool area(const PofTagRule& rule, std::uint16_t tag, std::uint32_t length, std::uint64_t at)
    {
        if (length < rule.subHeader)
            return false;
        auto sub = bytes(at, rule.subHeader);
        const std::uint64_t dataAt = at + rule.subHeader;
        const std::uint64_t total = std::uint64_t{code_.total_} + length - rule.subHeader;
        if (!sub || dataAt > UINT32_MAX || total > UINT32_MAX)
            return false;
        TPOFUnit unit(tag, length, std::move(*sub));
        const auto mask = static_cast<std::uint8_t>(tag == 7 ? unit.bodyWord(4) & 0xFF : 0xFF);
        code_.areas_.push_back({static_cast<std::uint32_t>(dataAt), length - rule.subHeader, mask});
        code_.total_ = static_cast<std::uint32_t>(total);
        keep(tag, length, std::move(unit.body));
        return true;
    }

    // Ignored without a list and when its numbers do not make records; invalid when the file
    // does not hold them.
    bool vectorPacket(std::uint32_t length, std::uint64_t at)
    {
        std::array<std::uint8_t, 4> countBytes{};
        if (!vectors_ || length < countBytes.size())
            return true;
        if (!read(at, countBytes.data(), countBytes.size()))
            return false;
        const auto n = getLE<std::uint32_t>(countBytes.data());
        const std::uint64_t room = length - countBytes.size();
        if (n == 0 || room % n != 0)
            return true;
        const std::uint64_t size = room / n;
        if (size < 1 || size > kMaxRecordSize || (recordSize_ != 0 && size != recordSize_))
            return true;
        const auto records = bytes(at + countBytes.size(), room);
        if (!records)
            return false;
        if (recordSize_ == 0) {
            recordSize_ = size;
            if (size - 1 != static_cast<std::uint64_t>(vectors_->width()))
                vectors_->reset(static_cast<std::int16_t>(size - 1));
        }
        for (std::uint32_t i = 0; i < n; ++i)
            vectors_->insert(i, std::string_view(reinterpret_cast<const char*>(records->data()) + i * size, size - 1));
        return true;
    }

    TPOFCoreCode& code_;
    std::istream& in_;
    TVectors* vectors_;
    std::int64_t base_ = -1;
    std::int64_t end_ = -1;
    std::uint64_t recordSize_ = 0; // of the first vector packet taken
};

TPOFCoreCode::TPOFCoreCode() : packets_(std::make_unique<TPOFCollection>()) {}

TPOFCoreCode::TPOFCoreCode(std::unique_ptr<TPOFCollection> packets, std::uint32_t total, std::int16_t mode)
    : total_(total), mode_(mode), valid_(true), packets_(std::move(packets))
{
}

TPOFCoreCode::TPOFCoreCode(const std::string& fileName) : TPOFCoreCode()
{
    std::ifstream in(fileName, std::ios::binary);
    if (in)
        parse(in);
}

TPOFCoreCode::TPOFCoreCode(std::istream& in, TVectors* vectors) : TPOFCoreCode() { parse(in, vectors); }

TPOFCoreCode::~TPOFCoreCode() = default;

void TPOFCoreCode::parse(std::istream& in, TVectors* vectors)
{
    if (vectors)
        vectors->reset(vectors->width());
    total_ = 0;
    mode_ = 0;
    securityWord_ = 0;
    securityRead_ = false;
    packets_ = std::make_unique<TPOFCollection>();
    areas_.clear();
    messages_.clear();
    valid_ = Parse(*this, in, vectors).run();
}

std::string TPOFCoreCode::inconsistency() const
{
    std::int16_t mode = 0;
    std::uint64_t total = 0;
    bool modes = true;
    for (std::int32_t i = 0; i < packets_->count(); ++i) {
        const TPOFUnit& u = packets_->unit(i);
        const PofTagRule rule = pofTagRule(u.tag);
        modes = modes && takeMode(rule, mode);
        total += rule.kind == PofTagKind::area ? u.length - rule.subHeader : 0;
    }
    if (modes && mode == mode_ && total == total_)
        return {};
    return "POF layout of total " + std::to_string(total_) + " and mode " + std::to_string(mode_) +
           " whose units give total " + std::to_string(total) + (modes ? " and mode " + std::to_string(mode) : " and both modes");
}

void TPOFCoreCode::read(framework::ipstream& is)
{
    const std::size_t at = is.offset();
    auto list = framework::readItemOf<TPOFCollection>(is);
    total_ = is.readU32();
    mode_ = is.readI16();
    if (!is.ok())
        return;
    packets_.reset(static_cast<TPOFCollection*>(list.release()));
    if (const std::string why = inconsistency(); !why.empty())
        return is.failAt(at, why);
    valid_ = true;
}

void TPOFCoreCode::write(framework::opstream& os) const
{
    os.writeObject(packets_.get());
    os.writeU32(total_);
    os.writeI16(mode_);
}

} // namespace buffers
