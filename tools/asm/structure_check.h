#pragma once
// Which structure ops of algorithm text stand where they may: an else after an if, each end
// after its start, break and continue inside a while or repeat, nothing left open. The
// assembler refuses what this refuses; the disassembler writes such ops as raw bytes.
#include "programmer/records/source_ops.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tools {

class StructureCheck {
public:
    // False when op may not stand here; the state is then unchanged. Other ops are accepted.
    bool accept(programmer::SourceOp op, std::size_t where);
    // Where the structures still open were started, innermost last.
    std::vector<std::size_t> unclosed() const;
    // The op that opened the innermost unclosed structure.
    programmer::SourceOp innermostOp() const { return open_.back().op; }

private:
    struct Open {
        programmer::SourceOp op;
        std::size_t where;
    };
    bool top(std::initializer_list<programmer::SourceOp> ops) const;
    std::vector<Open> open_;
};

} // namespace tools
