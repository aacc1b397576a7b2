#include "ui/select/device_notes.h"

#include <array>
#include <string>

namespace ui {

namespace {

// Notes 10 and 11 differ in their second line only.
constexpr const char* kMemoryMapHead = "                Device(Word) Buffer(Byte)\n";
constexpr const char* kMemoryMapTail =
    "\n  ID Locations: 2000h~2003h, 4000h~4007h.\n"
    "  Config. Word:    2007h   , 400Eh~400Fh.\n"
    "      Data Mem: 0000h~003Fh, 4200h~427Fh.";

constexpr std::array<const char*, kDeviceNoteCount> kShortNotes = {
    "",
    "This device requires an adapter.",
    "Refer to pin-swapping tables in ADAPTER.TXT.",
    "Please cover the device window if necessary.",
    "Data Memory are 4200h~427Fh (even bytes).",
    "This EPROM has extra programmable bytes.",
    "Clock info is in the eight top RAM locations.",
    "IDs are at the uppermost buffer locations.",
    "",
    "Press Alt-G to set IDs and config. word.",
    "Press Alt-G to set IDs and config. word.",
    "Press Alt-G to set IDs and config. word.",
    "Mask Option Register at address 3FF1H.",
    "Options Register at address 1EFEH.",
    "(Memprotect) lock the boot block.",
    "Press Alt-G to set device's features.",
    "Press Alt-G to set device's features.",
    "Press Alt-G to set device's features.",
    "Only supportd in firmware ver.1.90.",
    "",
};

// Rows 10 and 11 hold only their second line here.
constexpr std::array<const char*, kDeviceNoteCount> kLongNoteRows = {
    "",
    "This device requires an adapter.Use the correct adapter (contact your supplier if necessary), or refer to "
    "'ADAPTER.TXT' for pin-swapping tables if you want to construct the adapter.",
    "This device requires an adapter that is presently not supported. Please refer to the pin-swapping tables in "
    "'ADAPTER.TXT'if you want to construct your own adapter.",
    "If you are using a window-package device,you must cover the window before performing any operation on it !",
    " The Program Memory is mapped to the buffer at 0000h~07FFh, ID: 4000h~4007h, Config Word: 400Eh~400Fh and "
    "Data Memory: 4200h~427Fh.\n"
    "   Note: Erase function will only erase the Program Memory. The Data memory can be programmed without erasing it.",
    "    This EPROM has extra programmable control bytes. The Initial Byte is at 800h and the Control Byte is at "
    "801h.\n"
    "    Note: The Control Byte should be 00h (Asynchronous output enable, default state) or 01h (Synchronous output "
    "enable).",
    "   The real time clock information resides in the eight uppermost RAM locations. For more information about the "
    "clock registers, please refer the data book.",
    "    The ID locations are first four words after Program Memory, and the Configuration Word is at uppermost "
    "location of buffer.\n"
    "    Also, you can set the IDs and Configuration Word by pressing Alt-G.",
    "  Note: After programming, if IntRC Osc is set, the following verifications may fail.\n"
    "  The highest memory space is reserved for the IntRC osc calibration value. It will not be overwritten except "
    "when it is blank.",
    "    IDs are located from 4000h to 4007h in the buffer, and the Configuration Word is from 400Eh to 400Fh.\n"
    "    You can also set IDs and Configuration Word by pressing Alt-G.\n",
    "   Program Mem: 0000h~01FFh, 0000h~03FFh.",
    "   Program Mem: 0000h~03FFh, 0000h~07FFh.",
    "This microcontroller contains a Mask Option Register(MOR) at address 3FF1H. Please refer to device manual for "
    "imformation on this option. Cover the window for windowed packages",
    "This microcontroller contains a Options Register(OPTR) at address 1EFEH. ",
    "This device contains one designated block that has a programming lock out feature. Once the feature is enabled, "
    "the data in the boot block can no longer be erased or programmed !",
    "  The Flash memory is located on buffer address 000h~3ffh.\n"
    "  The EEPROM memory is located on buffer address 400h~43fh.\n"
    "  For other device feature settings, please press Alt-G.",
    "  The Flash memory is located on buffer address 0000h~1fffh.\n"
    "  The EEPROM memory is located on buffer address 2000h~21ffh.\n"
    "  For other device feature settings, please press Alt-G.",
    "  The Flash memory is located on buffer address 000h~7ffh.\n"
    "  The EEPROM memory is located on buffer address 800h~87fh.\n"
    "  For other device feature settings, please press Alt-G.",
    "  This device is only supported in firmware\n"
    "  version 1.90",
    "  \"Dis.EPROM\\TestMd\" would only be programmed  when both the option bit itself and \"Memory Protect\" are "
    "set.",
};

const std::array<std::string, kDeviceNoteCount>& longNotes()
{
    static const std::array<std::string, kDeviceNoteCount> table = [] {
        std::array<std::string, kDeviceNoteCount> rows;
        for (std::size_t i = 0; i < kDeviceNoteCount; ++i)
            rows[i] = kLongNoteRows[i];
        for (std::size_t i : {std::size_t{10}, std::size_t{11}})
            rows[i] = kMemoryMapHead + rows[i] + kMemoryMapTail;
        return rows;
    }();
    return table;
}

} // namespace

const char* shortDeviceNote(std::uint32_t index) { return index < kShortNotes.size() ? kShortNotes[index] : ""; }

const char* longDeviceNote(std::uint32_t index) { return index < kDeviceNoteCount ? longNotes()[index].c_str() : ""; }

} // namespace ui
