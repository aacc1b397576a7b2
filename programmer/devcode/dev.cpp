/*
 * Stores, reads and links device-code objects. Each derived class appends its fields to those of
 * its base, and read and write must take them in the same order. Reading yields only ids; link
 * then loads the objects behind them through the chain, base class first, and has the kernel build
 * tables and compile code from them. A failing link returns false and leaves what it has loaded in
 * place, for linkDevice to drop through unlink.
 */
#include "programmer/devcode/dev.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/devcode/link_chain.h"

#include <algorithm>

namespace programmer {

namespace {

// The ok() test keeps an earlier read failure from being reported as a bad width.
void checkWidth(framework::ipstream& is, std::size_t at, std::int16_t width)
{
    if (is.ok() && (width < 1 || width > kMaxDataWidth))
        is.failAt(at, "data width " + std::to_string(width) + " bits, 1 to 256 allowed");
}

// Loads and compiles one F object into slot.
bool loadFuseCode(LinkChain& chain, std::uint16_t id, std::unique_ptr<framework::TStreamable>& slot)
{
    // The slot is filled before compiling, so it still holds the object when compilation fails,
    // until unlink clears it.
    slot = chain.loadNamed(kCodeFuse, id, kFuseCodeClass);
    if (!slot)
        return false;
    std::string why;
    return chain.binder().compileFuseCode(*slot, why) || chain.refuse(kCodeFuse, id, why);
}

} // namespace

void TDev::read(framework::ipstream& is)
{
    familyId = is.readU16();
    pinId = is.readU16();
    ncId = is.readU16();
    blank = is.readU8();
}

void TDev::write(framework::opstream& os) const
{
    os.writeU16(familyId);
    os.writeU16(pinId);
    os.writeU16(ncId);
    os.writeU8(blank);
}

bool TDev::link(LinkChain& chain)
{
    // The order matters: function code is compiled against the kernel's pins and pin lists, so the
    // pin tables are built before the family code is bound.
    pinCode = chain.load<TPinCode>(kCodePins, pinId);
    if (!pinCode)
        return false;
    // The kernel checks the pin code against its tables.
    std::string why;
    if (!chain.binder().buildPinTables(*pinCode, why))
        return chain.refuse(kCodePins, pinId, why);
    famCode = chain.load<TFamCode>(kCodeFamily, familyId);
    if (!famCode || !famCode->bind(chain, familyId))
        return false;
    // An id of 0 means the device has no such map, and linking succeeds without one.
    if (ncId != 0) {
        ncPinMap = chain.load<TNCPinMap>(kCodeNoConnect, ncId);
        if (!ncPinMap)
            return false;
    }
    return true;
}

void TDev::unlink()
{
    famCode.reset();
    pinCode.reset();
    ncPinMap.reset();
}

void TMemDev::read(framework::ipstream& is)
{
    TDev::read(is);
    const std::size_t at = is.offset();
    size = is.readU32();
    width = is.readI16();
    bufferBytes = is.readU32();
    if (is.ok() && size == 0)
        return is.failAt(at, "device size 0");
    // Field positions are counted from at: size takes bytes 0 to 3, width 4 and 5, bufferBytes
    // starts at 6. A width failure does not return, but the ok() test below keeps it the first one
    // reported.
    checkWidth(is, at + 4, width);
    if (is.ok() && (bufferBytes == 0 || bufferBytes > kMaxBufferBytes))
        is.failAt(at + 6, "buffer of " + std::to_string(bufferBytes) + " bytes, 1 to 0x4000000 allowed");
}

void TMemDev::write(framework::opstream& os) const
{
    TDev::write(os);
    os.writeU32(size);
    os.writeI16(width);
    os.writeU32(bufferBytes);
}

void TXilinxMemDev::read(framework::ipstream& is)
{
    TMemDev::read(is);
    xilinxId = is.readU16();
}

void TXilinxMemDev::write(framework::opstream& os) const
{
    TMemDev::write(os);
    os.writeU16(xilinxId);
}

bool TXilinxMemDev::link(LinkChain& chain)
{
    if (!TDev::link(chain))
        return false;
    xilinxData = chain.loadNamed(kCodeXilinx, xilinxId, kXilinxDataClass);
    return xilinxData != nullptr;
}

void TXilinxMemDev::unlink()
{
    TDev::unlink();
    xilinxData.reset();
}

void TDblBufMemDev::read(framework::ipstream& is)
{
    TMemDev::read(is);
    const std::size_t at = is.offset();
    secondSize = is.readU32();
    secondWidth = is.readI16();
    // A second size of 0 is accepted, unlike the first, yet its width must still be in range.
    if (is.ok() && secondSize > kMaxBufferBytes)
        return is.failAt(at, "second buffer of " + std::to_string(secondSize) + " units, over 0x4000000");
    checkWidth(is, at + 4, secondWidth);
}

void TDblBufMemDev::write(framework::opstream& os) const
{
    TMemDev::write(os);
    os.writeU32(secondSize);
    os.writeI16(secondWidth);
}

// Ids beyond kMaxFuseCodes are dropped, and the E-field id is kept only with a nonzero size, as in
// the stored form. An empty list gives a count of 0, which read() refuses, so a device to be
// stored needs at least one id.
TLogDev::TLogDev(const DevFields& d, const std::vector<std::uint16_t>& ids, std::uint32_t eSize, std::uint16_t eId,
                 std::uint32_t fuses)
    : TDev(d),
      fuseCodeCount(static_cast<std::int16_t>(std::min<std::size_t>(ids.size(), kMaxFuseCodes))), eFieldSize(eSize),
      eFieldId(eSize ? eId : 0), fuseCount(fuses)
{
    std::copy_n(ids.begin(), fuseCodeCount, fuseIds.begin());
}

void TLogDev::read(framework::ipstream& is)
{
    // Clears what an earlier read or link left: going from five fuse codes to three would
    // otherwise keep two old ids, and eFieldId is not read at all when the E-field size is 0.
    fuseIds = {};
    for (auto& f : fuseCodes)
        f.reset();
    eFieldCode.reset();
    eFieldId = 0;
    TDev::read(is);
    const std::size_t at = is.offset();
    fuseCodeCount = is.readI16();
    // This check also bounds the index into fuseIds in the loop below.
    if (is.ok() && (fuseCodeCount < 1 || fuseCodeCount > kMaxFuseCodes))
        return is.failAt(at, "fuse-code count " + std::to_string(fuseCodeCount) + ", 1 to 10 allowed");
    for (int i = 0; i < fuseCodeCount && is.ok(); ++i)
        fuseIds[static_cast<std::size_t>(i)] = is.readU16();
    const std::size_t sizeAt = is.offset();
    eFieldSize = is.readU32();
    if (is.ok() && eFieldSize > kMaxFuseBytes)
        return is.failAt(sizeAt, "E-field of " + std::to_string(eFieldSize) + " bytes, over 16 MB");
    if (eFieldSize != 0)
        eFieldId = is.readU16();
    const std::size_t countAt = is.offset();
    fuseCount = is.readU32();
    if (is.ok() && fuseCount > kMaxFuseBytes)
        is.failAt(countAt, "fuse count " + std::to_string(fuseCount) + ", over 16 MB");
}

void TLogDev::write(framework::opstream& os) const
{
    TDev::write(os);
    os.writeI16(fuseCodeCount);
    for (int i = 0; i < fuseCodeCount && i < kMaxFuseCodes; ++i)
        os.writeU16(fuseIds[static_cast<std::size_t>(i)]);
    os.writeU32(eFieldSize);
    // The id is stored only for a nonzero size; read() applies the same test, or the fuse count
    // after it would be read two bytes off.
    if (eFieldSize != 0)
        os.writeU16(eFieldId);
    os.writeU32(fuseCount);
}

bool TLogDev::link(LinkChain& chain)
{
    if (!TDev::link(chain))
        return false;
    for (int i = 0; i < fuseCodeCount && i < kMaxFuseCodes; ++i)
        if (!loadFuseCode(chain, fuseIds[static_cast<std::size_t>(i)], fuseCodes[static_cast<std::size_t>(i)]))
            return false;
    // The E-field code is compiled last, after the fuse codes in stored order; without an E-field,
    // linking is complete here.
    return eFieldSize == 0 || loadFuseCode(chain, eFieldId, eFieldCode);
}

void TLogDev::unlink()
{
    TDev::unlink();
    for (auto& f : fuseCodes)
        f.reset();
    eFieldCode.reset();
}

void TPofDev::read(framework::ipstream& is)
{
    TDev::read(is);
    layoutId = is.readU16();
}

void TPofDev::write(framework::opstream& os) const
{
    TDev::write(os);
    os.writeU16(layoutId);
}

bool TPofDev::link(LinkChain& chain)
{
    if (!TDev::link(chain))
        return false;
    layout = chain.loadNamed(kCodePofLayout, layoutId, kPofLayoutClass);
    return layout != nullptr;
}

void TPofDev::unlink()
{
    TDev::unlink();
    layout.reset();
}

void TPofFuseDev::read(framework::ipstream& is)
{
    TPofDev::read(is);
    fuseId = is.readU16();
}

void TPofFuseDev::write(framework::opstream& os) const
{
    TPofDev::write(os);
    os.writeU16(fuseId);
}

// The fuse code is loaded and compiled only once the base link, layout included, has succeeded.
bool TPofFuseDev::link(LinkChain& chain) { return TPofDev::link(chain) && loadFuseCode(chain, fuseId, fuseCode); }

void TPofFuseDev::unlink()
{
    TPofDev::unlink();
    fuseCode.reset();
}

bool linkDevice(TDev& device, KernelBinder& binder, std::string& error)
{
    LinkChain chain(binder);
    if (device.link(chain))
        return true;
    // Resetting an unfilled pointer does nothing, so unlink works wherever link stopped. It drops
    // the device's own objects only; what was already entered in the kernel's tables is not undone
    // here.
    device.unlink();
    error = chain.error();
    return false;
}

} // namespace programmer

namespace programmer {

// Returns a fully linked device or null with the reason in error, which is left untouched on
// success. Linking runs on a second chain made by linkDevice, so this one reports load failures
// only.
std::unique_ptr<TDev> loadDevice(KernelBinder& binder, std::uint16_t id, std::string& error)
{
    LinkChain chain(binder);
    auto device = chain.load<TDev>(kCodeDev, id);
    if (!device) {
        error = chain.error();
        return nullptr;
    }
    if (!linkDevice(*device, binder, error))
        return nullptr;
    return device;
}

} // namespace programmer
