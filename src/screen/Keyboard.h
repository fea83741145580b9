#pragma once
#include <cstdint>

// A key: its character code, or 0x100 + the scan code for an extended key.
using KeyCode = uint16_t;

namespace keys {
constexpr KeyCode Backspace = 8;
constexpr KeyCode CtrlEnter = 10;
constexpr KeyCode Enter = 13;
constexpr KeyCode Esc = 27;
constexpr KeyCode Space = 32;
constexpr KeyCode Slash = 47;
constexpr KeyCode F1 = 0x13B;
constexpr KeyCode F3 = 0x13D;
constexpr KeyCode F7 = 0x141;
constexpr KeyCode F8 = 0x142;
constexpr KeyCode F9 = 0x143;
constexpr KeyCode F10 = 0x144;
constexpr KeyCode Home = 0x147;
constexpr KeyCode Up = 0x148;
constexpr KeyCode PageUp = 0x149;
constexpr KeyCode End = 0x14F;
constexpr KeyCode Down = 0x150;
constexpr KeyCode PageDown = 0x151;
constexpr KeyCode Del = 0x153;
} // namespace keys

// Waits for one key; nothing is echoed.
KeyCode readKey();
