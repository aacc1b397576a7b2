#pragma once
// A family algorithm ("M" objects): the device's kernel functions, each naming the W object of
// its stored code, its variables, and its own option and configuration blocks when it has them.
#include "framework/streams/streamable.h"
#include "programmer/devcode/var.h"
#include "programmer/devcode/wave_code.h"
#include "programmer/records/option_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace programmer {

inline constexpr std::size_t kMaxFamEntries = INT16_MAX;   // functions, and variables: i16 counts

class LinkChain;

class TFun {
public:
    TFun() = default;
    TFun(std::int16_t kernelIndex, std::uint16_t wave) : index(kernelIndex), waveId(wave) {}
    // Loads the W object and compiles it under the kernel index; refuses an index past the table.
    bool load(LinkChain& chain, std::uint16_t familyId);

    std::int16_t index = 0;
    std::uint16_t waveId = 0;
    std::unique_ptr<TWaveCode> code; // loaded by load
};

class TFamCode : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TFamCode";
    TFamCode() = default;
    TFamCode(std::vector<TFun> functions, std::vector<TVar> variables, std::optional<OptionBlockT> options,
             std::optional<OptionRecordT> config);
    const char* streamableName() const override { return kStreamName; }
    // Refuses negative counts and variables with a bad unit or channel.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    // Variables in record order, then functions in record order, then the blocks.
    bool bind(LinkChain& chain, std::uint16_t familyId);

    const std::vector<TFun>& functions() const { return functions_; }
    std::vector<TVar>& variables() { return variables_; }
    const std::vector<TVar>& variables() const { return variables_; }
    const std::optional<OptionBlockT>& options() const { return options_; }
    const std::optional<OptionRecordT>& config() const { return config_; }

private:
    std::vector<TFun> functions_;
    std::vector<TVar> variables_; // never resized once read: the kernel points at its elements
    std::optional<OptionBlockT> options_;
    std::optional<OptionRecordT> config_;
};

} // namespace programmer
