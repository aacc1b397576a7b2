#pragma once
// Events: mouse, key, command and broadcast.
#include "framework/drawing/geometry.h"

#include <cstdint>

namespace framework {

inline constexpr std::uint16_t evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002,
                               evMouseMove = 0x0004, evMouseAuto = 0x0008, evKeyDown = 0x0010,
                               evCommand = 0x0100, evBroadcast = 0x0200;
inline constexpr std::uint16_t evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;

// Mouse buttons and flags.
inline constexpr std::uint8_t mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;
inline constexpr std::uint8_t meDoubleClick = 0x02;

struct MouseEvent {
    TPoint where;
    std::uint8_t buttons = 0;
    std::uint8_t eventFlags = 0;
};

struct KeyDownEvent {
    std::uint16_t keyCode = 0;
    std::uint16_t controlKeyState = 0;
    std::uint8_t charCode() const { return keyCode & 0xFF; }
    std::uint8_t scanCode() const { return keyCode >> 8; }
};

struct MessageEvent {
    std::uint16_t command = 0;
    void* infoPtr = nullptr;
};

struct TEvent {
    std::uint16_t what = evNothing;
    MouseEvent mouse;
    KeyDownEvent keyDown;
    MessageEvent message;

    static TEvent key(std::uint16_t code, std::uint16_t mods = 0)
    {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown = {code, mods};
        return e;
    }
    static TEvent command(std::uint16_t cmd, void* info = nullptr, std::uint16_t kind = evCommand)
    {
        TEvent e;
        e.what = kind;
        e.message = {cmd, info};
        return e;
    }
    static TEvent mouseEvent(std::uint16_t kind, TPoint where, std::uint8_t buttons, std::uint8_t flags = 0)
    {
        TEvent e;
        e.what = kind;
        e.mouse = {where, buttons, flags};
        return e;
    }
};

} // namespace framework
