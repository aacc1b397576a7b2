#pragma once
// The device-code objects ("D" objects): each names the family algorithm, the pin assignment,
// an optional no-connect map and, by class, the fuse maps, POF layout or Xilinx data of one
// device, and carries the device's sizes. Linking loads what it names into the kernel.
#include "framework/streams/streamable.h"
#include "programmer/devcode/fam_code.h"
#include "programmer/devcode/nc_pin_map.h"
#include "programmer/devcode/pin_code.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace programmer {

class KernelBinder;
class LinkChain;

inline constexpr std::int16_t kMaxDataWidth = 256;          // bits
inline constexpr std::uint32_t kMaxBufferBytes = 0x4000000;
inline constexpr std::uint32_t kMaxFuseBytes = 0x1000000;
inline constexpr int kMaxFuseCodes = 10;

// The stored fields of the base and the memory classes, for the constructors the tools use.
struct DevFields {
    std::uint16_t familyId = 0;
    std::uint16_t pinId = 0;
    std::uint16_t ncId = 0;
    std::uint8_t blank = 0xFF;
};

struct MemFields {
    std::uint32_t size = 1;
    std::int16_t width = 8;
    std::uint32_t bufferBytes = 1;
};

class TDev : public framework::TStreamable {
public:
    static constexpr const char* kStreamName = "TDev";
    TDev() = default;
    explicit TDev(const DevFields& f) : familyId(f.familyId), pinId(f.pinId), ncId(f.ncId), blank(f.blank) {}
    ~TDev() override = default;
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    // Loads P (pin tables built), M (bound) and N when named; false with the chain refused.
    virtual bool link(LinkChain& chain);
    // Deletes every object link loaded.
    virtual void unlink();

    std::uint16_t familyId = 0;
    std::uint16_t pinId = 0;
    std::uint16_t ncId = 0; // 0 = none
    std::uint8_t blank = 0xFF;

    std::unique_ptr<TFamCode> famCode;
    std::unique_ptr<TPinCode> pinCode;
    std::unique_ptr<TNCPinMap> ncPinMap;
};

class TMemDev : public TDev {
public:
    static constexpr const char* kStreamName = "TMemDev";
    TMemDev() = default;
    TMemDev(const DevFields& d, const MemFields& m) : TDev(d), size(m.size), width(m.width), bufferBytes(m.bufferBytes) {}
    const char* streamableName() const override { return kStreamName; }
    // Refuses size 0, a width outside 1..256 bits and buffer bytes outside 1..0x4000000.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    std::uint32_t size = 1;    // units; the last address is size - 1
    std::int16_t width = 8;    // bits per unit
    std::uint32_t bufferBytes = 1;
};

class TXilinxMemDev : public TMemDev {
public:
    static constexpr const char* kStreamName = "TXilinxMemDev";
    TXilinxMemDev() = default;
    TXilinxMemDev(const DevFields& d, const MemFields& m, std::uint16_t x) : TMemDev(d, m), xilinxId(x) {}
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;
    bool link(LinkChain& chain) override;
    void unlink() override;

    std::uint16_t xilinxId = 0;
    std::unique_ptr<framework::TStreamable> xilinxData;
};

class TDblBufMemDev : public TMemDev {
public:
    static constexpr const char* kStreamName = "TDblBufMemDev";
    TDblBufMemDev() = default;
    TDblBufMemDev(const DevFields& d, const MemFields& m, std::uint32_t size2, std::int16_t width2)
        : TMemDev(d, m), secondSize(size2), secondWidth(width2)
    {
    }
    const char* streamableName() const override { return kStreamName; }
    // Refuses a second buffer over 0x4000000 units or a width outside 1..256 bits.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;

    std::uint32_t secondSize = 0;
    std::int16_t secondWidth = 8;
};

class TLogDev : public TDev {
public:
    static constexpr const char* kStreamName = "TLogDev";
    TLogDev() = default;
    TLogDev(const DevFields& d, const std::vector<std::uint16_t>& ids, std::uint32_t eFieldSize, std::uint16_t eFieldId,
            std::uint32_t fuseCount);
    const char* streamableName() const override { return kStreamName; }
    // Refuses a fuse-code count outside 1..10 and a fuse count or E-field size over 16 MB.
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;
    bool link(LinkChain& chain) override;
    void unlink() override;

    std::int16_t fuseCodeCount = 1;
    std::array<std::uint16_t, kMaxFuseCodes> fuseIds{};
    std::uint32_t eFieldSize = 0; // 0 = no E-field
    std::uint16_t eFieldId = 0;
    std::uint32_t fuseCount = 0;

    std::array<std::unique_ptr<framework::TStreamable>, kMaxFuseCodes> fuseCodes;
    std::unique_ptr<framework::TStreamable> eFieldCode;
};

class TPofDev : public TDev {
public:
    static constexpr const char* kStreamName = "TPofDev";
    TPofDev() = default;
    TPofDev(const DevFields& d, std::uint16_t a) : TDev(d), layoutId(a) {}
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;
    bool link(LinkChain& chain) override;
    void unlink() override;

    std::uint16_t layoutId = 0;
    std::unique_ptr<framework::TStreamable> layout;
};

class TPofFuseDev : public TPofDev {
public:
    static constexpr const char* kStreamName = "TPofFuseDev";
    TPofFuseDev() = default;
    TPofFuseDev(const DevFields& d, std::uint16_t a, std::uint16_t fuse) : TPofDev(d, a), fuseId(fuse) {}
    const char* streamableName() const override { return kStreamName; }
    void read(framework::ipstream& is) override;
    void write(framework::opstream& os) const override;
    bool link(LinkChain& chain) override;
    void unlink() override;

    std::uint16_t fuseId = 0;
    std::unique_ptr<framework::TStreamable> fuseCode;
};

// Links device against binder; on refusal everything loaded is freed and error holds the text.
bool linkDevice(TDev& device, KernelBinder& binder, std::string& error);

} // namespace programmer

namespace programmer {

// Loads the D object of id through binder and links it; null with the refusal text in error,
// everything loaded freed.
std::unique_ptr<TDev> loadDevice(KernelBinder& binder, std::uint16_t id, std::string& error);

} // namespace programmer
