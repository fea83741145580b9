#pragma once
// Keys as the keyboard hands them over: the character code, or 100h plus the
// scan code for an extended key (which DOS delivers as 0 and then the scan code).
#include <cstdint>

namespace keys {

constexpr uint16_t Extended = 0x100;
constexpr uint16_t Backspace = 8, Tab = 9, CtrlEnter = 10, Enter = 13, Esc = 27, Space = 32;
constexpr uint16_t F1 = 0x13B, F10 = 0x144, F11 = 0x185, F12 = 0x186;
constexpr uint16_t Home = 0x147, Up = 0x148, PgUp = 0x149, Left = 0x14B, Right = 0x14D;
constexpr uint16_t End = 0x14F, Down = 0x150, PgDn = 0x151, Ins = 0x152, Del = 0x153;

// F1..F12 by number.
constexpr uint16_t functionKey(int n) { return n <= 10 ? static_cast<uint16_t>(F1 + n - 1) : n == 11 ? F11 : F12; }

} // namespace keys
