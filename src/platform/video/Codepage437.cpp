/*
 * Translates between code page 437 bytes and Unicode through one table indexed by the byte. Output
 * looks glyphs up directly and encodes them as UTF-8; input is decoded a character at a time and
 * searched for in the table's upper half.
 */
#include "platform/video/Codepage437.h"

#include <string_view>

#include "platform/video/Utf8.h"

namespace video {

namespace {

// Index = byte. 00h is shown blank; 20h-7Eh are ASCII.
constexpr std::u32string_view glyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// Makes each uint8_t a valid index, so glyphOf needs no range check.
static_assert(glyphs.size() == 256);

} // namespace

char32_t glyphOf(uint8_t byte) { return glyphs[byte]; }

int byteOf(char32_t character) {
    if (character >= 0x20 && character < 0x7F) return static_cast<int>(character);
    // The search starts at 80h so that a symbol such as ♥ gives -1 and not control code 03h.
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (glyphs[static_cast<size_t>(byte)] == character) return byte;
    return -1;
}

void appendGlyph(std::string& text, uint8_t byte) { appendUtf8(text, glyphOf(byte)); }

std::string textOfUtf8(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        const Utf8Character read = readUtf8(utf8);
        const bool character = read.status == Utf8Character::Status::Whole && read.character != 0;
        const int byte = character ? byteOf(read.character) : -1;
        text += byte < 0 ? '?' : static_cast<char>(byte);
        // The length is at least 1 for malformed input too, so the loop always advances.
        utf8.remove_prefix(read.length);
    }
    return text;
}

} // namespace video
