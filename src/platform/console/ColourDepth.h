#pragma once
// How many colours the terminal shows, and so how the 16 VGA colours are sent.
namespace console {

enum class ColourDepth {
    Ecma16,    // SGR 30-37 / 90-97 / 40-47: the terminal's own 16, whatever its theme makes of them
    Xterm256,  // the nearest entries 16-255 of the xterm 256-colour table
    TrueColour // the exact VGA palette in 24-bit SGR
};

// COLORTERM=truecolor or 24bit wins; else a terminfo `colors` of 256 or more
// (negative when the entry has none) gives the 256-colour table.
ColourDepth colourDepthOf(int terminfoColours, const char* colorTerm);

} // namespace console
