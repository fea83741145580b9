#pragma once
// Code page 437, the character set of the text buffer, and its Unicode glyphs.
#include <cstdint>
#include <string>
#include <string_view>

namespace video {

// The glyph a byte shows as; 00h shows as a blank.
char32_t glyphOf(uint8_t byte);
// The byte whose glyph is the character, or -1 when code page 437 has none.
// Printable ASCII maps to itself; control codes have no glyph to type.
int byteOf(char32_t character);
// Appends the glyph of a byte as UTF-8.
void appendGlyph(std::string& text, uint8_t byte);
// UTF-8 text as code page 437 bytes: each character as the byte of its glyph,
// '?' for a character with none, for a control code and for each byte that
// does not belong to a well-formed character.
std::string textOfUtf8(std::string_view utf8);

} // namespace video
