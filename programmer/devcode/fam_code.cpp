#include "programmer/devcode/fam_code.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/devcode/link_chain.h"

namespace programmer {

namespace {

constexpr std::size_t kFunRecordSize = 4;

} // namespace

bool TFun::load(LinkChain& chain, std::uint16_t familyId)
{
    if (!chain.checkIndex(kCodeFamily, familyId, "function index", index, chain.header().functionCount))
        return false;
    code = chain.load<TWaveCode>(kCodeWave, waveId);
    if (!code)
        return false;
    std::string why;
    const auto& bytes = code->bytes();
    if (!chain.binder().compileFunction(index, bytes.data(), static_cast<std::uint16_t>(bytes.size()), code->kind(),
                                        why))
        return chain.refuse(kCodeWave, waveId, why);
    return true;
}

TFamCode::TFamCode(std::vector<TFun> functions, std::vector<TVar> variables, std::optional<OptionBlockT> options,
                   std::optional<OptionRecordT> config)
    : functions_(std::move(functions)), variables_(std::move(variables)), options_(options), config_(config)
{
}

void TFamCode::read(framework::ipstream& is)
{
    functions_.clear();
    variables_.clear();
    options_.reset();
    config_.reset();
    const std::size_t at = is.offset();
    const std::int16_t functionCount = is.readI16();
    const std::int16_t variableCount = is.readI16();
    if (!is.ok())
        return;
    if (functionCount < 0 || variableCount < 0)
        return is.failAt(at, "negative function or variable count (" + std::to_string(functionCount) + ", " +
                                 std::to_string(variableCount) + ")");
    const std::size_t need = kFunRecordSize * static_cast<std::size_t>(functionCount) +
                             kVarRecordSize * static_cast<std::size_t>(variableCount);
    if (need > is.remaining())
        return is.failAt(at, std::to_string(functionCount) + " functions and " + std::to_string(variableCount) +
                                 " variables do not fit the data");
    for (int i = 0; i < functionCount; ++i) {
        const std::int16_t index = is.readI16();
        const std::uint16_t waveId = is.readU16();
        functions_.emplace_back(index, waveId);
    }
    variables_.reserve(static_cast<std::size_t>(variableCount));
    for (int i = 0; i < variableCount && is.ok(); ++i) {
        const std::size_t recordAt = is.offset();
        const auto record = is.readBytes(kVarRecordSize);
        if (!is.ok())
            return;
        TVar v;
        std::string why;
        if (!TVar::fromRecord(std::span<const std::uint8_t, kVarRecordSize>(record.data(), kVarRecordSize), v, why))
            return is.failAt(recordAt, why);
        variables_.push_back(v);
    }
    if (is.readI16() != 0) {
        OptionBlockT block;
        readOptionBlock(is, block);
        options_ = block;
    }
    if (is.readI16() != 0) {
        OptionRecordT record;
        readOptionRecord(is, record);
        config_ = record;
    }
}

void TFamCode::write(framework::opstream& os) const
{
    if (functions_.size() > kMaxFamEntries || variables_.size() > kMaxFamEntries)
        return os.fail("more than 32767 functions or variables");
    os.writeI16(static_cast<std::int16_t>(functions_.size()));
    os.writeI16(static_cast<std::int16_t>(variables_.size()));
    for (const TFun& f : functions_) {
        os.writeI16(f.index);
        os.writeU16(f.waveId);
    }
    for (const TVar& v : variables_)
        v.writeRecord(os);
    os.writeI16(options_ ? 1 : 0);
    if (options_)
        writeOptionBlock(os, *options_);
    os.writeI16(config_ ? 1 : 0);
    if (config_)
        writeOptionRecord(os, *config_);
}

bool TFamCode::bind(LinkChain& chain, std::uint16_t familyId)
{
    for (TVar& v : variables_)
        if (!v.bind(chain, familyId))
            return false;
    for (TFun& f : functions_)
        if (!f.load(chain, familyId))
            return false;
    if (options_)
        chain.binder().setOptionBlock(*options_);
    if (config_)
        chain.binder().setConfigBlock(*config_);
    return true;
}

} // namespace programmer
