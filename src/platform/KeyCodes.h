#pragma once
// Keys as the keyboard hands them over: the character code, or 100h plus the
// scan code for an extended key (which DOS delivers as 0 and then the scan
// code). The one table of them, for the platform and the program alike.
#include <cstdint>

using KeyCode = uint16_t;

namespace keys {

constexpr KeyCode Extended = 0x100;
constexpr KeyCode Backspace = 8, Tab = 9, CtrlEnter = 10, Enter = 13, Esc = 27, Space = 32, Slash = 47;
constexpr KeyCode F1 = 0x13B, F3 = 0x13D, F7 = 0x141, F8 = 0x142, F9 = 0x143, F10 = 0x144, F11 = 0x185, F12 = 0x186;
constexpr KeyCode Home = 0x147, Up = 0x148, PageUp = 0x149, Left = 0x14B, Right = 0x14D;
constexpr KeyCode End = 0x14F, Down = 0x150, PageDown = 0x151, Ins = 0x152, Del = 0x153;

// F1..F12 by number.
constexpr KeyCode functionKey(int n) { return n <= 10 ? static_cast<KeyCode>(F1 + n - 1) : n == 11 ? F11 : F12; }

} // namespace keys
