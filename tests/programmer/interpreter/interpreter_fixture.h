#pragma once
// A kernel of a few tables installed over the simulated link, with hand-built word code.
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/interpreter/run_function.h"
#include "programmer/kernel/kernel.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace testinterp {

using Words = std::vector<std::uint16_t>;

// A 32-bit operand: low word, then high word.
inline Words u32(std::uint32_t v) { return {static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(v >> 16)}; }

inline Words cat(std::initializer_list<Words> parts)
{
    Words all;
    for (const Words& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class InterpreterTest : public testlink::SimLinkTest {
protected:
    void SetUp() override
    {
        SimLinkTest::SetUp();
        programmer::KernelHeaderT header;
        header.varCount = 4;
        header.bufferCount = 8;
        header.listCount = 4;
        header.pinCount = 4;
        header.functionCount = 8;
        programmer::installKernel(std::make_unique<programmer::TKernel>(header));
        sim.clearTrace();
    }

    programmer::TKernel& kernel() { return *programmer::currentKernel(); }

    // Function i := interpreted code of the words.
    void define(int i, const Words& words)
    {
        programmer::KernelFunction& f = kernel().function(i);
        f.code = {static_cast<std::uint16_t>(words.size())};
        f.code.insert(f.code.end(), words.begin(), words.end());
        f.defined = true;
        f.kind = programmer::KFN_INTERPRETED;
        f.length = static_cast<std::uint16_t>(f.code.size());
    }
    // Function i := stored bytes of another kind, as the code generator keeps them.
    void store(int i, std::int32_t kind, const std::vector<std::uint8_t>& bytes)
    {
        programmer::KernelFunction& f = kernel().function(i);
        std::vector<std::uint8_t> all = bytes;
        all.push_back(0xFF);
        all.push_back(0xFF);
        f.code.assign((all.size() + 1) / 2, 0);
        for (std::size_t k = 0; k < all.size(); ++k)
            f.code[k / 2] = static_cast<std::uint16_t>(f.code[k / 2] | all[k] << (8 * (k % 2)));
        f.defined = true;
        f.kind = kind;
        f.length = static_cast<std::uint16_t>(bytes.size() + 1);
    }
    void setList(int l, std::initializer_list<std::uint8_t> entries)
    {
        programmer::PinList& list = kernel().pinList(l);
        list = {};
        list[0] = static_cast<std::uint8_t>(entries.size());
        std::copy(entries.begin(), entries.end(), list.begin() + 1);
    }
    std::uint8_t* buf(int i) { return kernel().buffer(i); }
    std::uint32_t u32At(int i)
    {
        const std::uint8_t* b = buf(i);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    void setU32(int i, std::uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            buf(i)[k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    int run(const Words& words)
    {
        define(0, words);
        return programmer::runFunction(0);
    }
};

} // namespace testinterp
