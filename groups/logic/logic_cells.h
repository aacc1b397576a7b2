#pragma once
// The kernel cells the logic classes share (module state): the mode cell every logic binder
// binds, the JEDEC cells of the JEDEC binders and the supply variable. The binder of the group
// being built fills its own set, which becomes the module's when that group becomes current and
// is cleared with its release.
#include <cstdint>

namespace programmer {
class TVar;
}

namespace groups {

struct LogicCells {
    std::uint8_t* mode = nullptr;     // _BUF_Mode: its first u32 is the running operation mode
    std::uint8_t* row = nullptr;      // _BUF_PLine: u16 row of the record being handled
    std::uint8_t* column = nullptr;   // _BUF_ILine: u16 column
    std::uint8_t* dataIn = nullptr;   // _BUF_DataIn: the record's bytes read from the device
    std::uint8_t* dataOut = nullptr;  // _BUF_DataOut: the bytes to program or expected
    std::uint8_t* dataMask = nullptr; // _BUF_DataMask: the record's defined bits
    std::uint8_t* fuseType = nullptr; // _BUF_FuseType: u32 fuse code of the record
    programmer::TVar* vcc = nullptr;  // _VAR_VCC: its parameter is the nominal supply in 10 mV
};

// The current logic group's cells (all null without one).
const LogicCells& logicCells();

namespace detail {
void setLogicCells(const LogicCells& cells);
} // namespace detail

} // namespace groups
