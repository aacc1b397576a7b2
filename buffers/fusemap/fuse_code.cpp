#include "buffers/fusemap/fuse_code.h"

#include "buffers/little_endian.h"
#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

namespace buffers {

TFuseCode::TFuseCode(std::vector<FuseToken> tokens, const FuseLayoutWords& words)
    : tokens_(std::move(tokens)), words_(words)
{
}

TFuseCode::~TFuseCode() = default;

void TFuseCode::read(framework::ipstream& is)
{
    maps_.reset();
    tokens_.clear();
    const std::size_t at = is.offset();
    const std::uint16_t count = is.readU16();
    words_.pMax = is.readU16();
    words_.iMax = is.readU16();
    words_.oMax = is.readU16();
    words_.longestLine = is.readU16();
    words_.lineCount = is.readU16();
    words_.fuseCount = is.readU32();
    if (is.ok() && count > kMaxFuseTokens)
        return is.failAt(at, "token count " + std::to_string(count) + ", at most " + std::to_string(kMaxFuseTokens));
    const auto bytes = is.readBytes(std::size_t{count} * 3);
    if (!is.ok())
        return;
    tokens_.reserve(count);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        tokens_.push_back({bytes[i], getLE<std::uint16_t>(&bytes[i + 1])});
}

void TFuseCode::write(framework::opstream& os) const
{
    os.writeU16(static_cast<std::uint16_t>(tokens_.size()));
    os.writeU16(words_.pMax);
    os.writeU16(words_.iMax);
    os.writeU16(words_.oMax);
    os.writeU16(words_.longestLine);
    os.writeU16(words_.lineCount);
    os.writeU32(words_.fuseCount);
    for (const FuseToken& t : tokens_) {
        os.writeU8(t.op);
        os.writeU16(t.value);
    }
}

bool TFuseCode::compile(std::string& error)
{
    std::optional<std::size_t> token;
    return compile(error, token);
}

bool TFuseCode::compile(std::string& error, std::optional<std::size_t>& token)
{
    maps_.reset();
    auto maps = std::make_unique<FuseMaps>();
    FuseRefusal refusal;
    if (!parseFuseTokens(tokens_, *maps, refusal) || !checkFuseMaps(*maps, words_, refusal)) {
        error = refusal.text();
        token = refusal.token;
        return false;
    }
    maps_ = std::move(maps);
    walked_ = false;
    return true;
}

bool TFuseCode::computeWords(std::string& error, std::optional<std::size_t>& token)
{
    FuseMaps maps;
    FuseRefusal refusal;
    if (!parseFuseTokens(tokens_, maps, refusal)) {
        error = refusal.text();
        token = refusal.token;
        return false;
    }
    words_ = measureFuseMaps(maps);
    return compile(error, token);
}

void TFuseCode::resetIterators()
{
    walked_ = false;
    if (maps_)
        for (TFMapCollection& m : maps_->values)
            m.rewind();
}

bool TFuseCode::nextFuse(std::uint16_t& code, std::uint16_t& row, std::uint16_t& column, std::uint16_t& bit)
{
    if (!maps_ || walked_)
        return false;
    std::int32_t v[4];
    auto& maps = maps_->values;
    const bool more = maps[0].next(v[0]);
    maps[1].next(v[1]);
    maps[2].next(v[2]);
    maps[3].next(v[3]);
    // The check walk keeps every value inside its u16 maximum.
    code = static_cast<std::uint16_t>(v[0]);
    row = static_cast<std::uint16_t>(v[1]);
    column = static_cast<std::uint16_t>(v[2]);
    bit = static_cast<std::uint16_t>(v[3]);
    walked_ = !more;
    return more;
}

void TFuseCode::fillLineTable(std::vector<FuseLineT>& table) const
{
    table.clear();
    std::uint32_t first = 0;
    if (maps_) {
        table.reserve(words_.lineCount + 1u);
        maps_->lines.appendLines(table, first);
    }
    table.push_back({first, 0});
}

} // namespace buffers
