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
static_assert(glyphs.size() == 256);

} // namespace

char32_t glyphOf(uint8_t byte) { return glyphs[byte]; }

int byteOf(char32_t character) {
    if (character >= 0x20 && character < 0x7F) return static_cast<int>(character);
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (glyphs[static_cast<size_t>(byte)] == character) return byte;
    return -1;
}

void appendGlyph(std::string& text, uint8_t byte) { appendUtf8(text, glyphOf(byte)); }

std::string textOfUtf8(std::string_view utf8) {
    std::string text;
    size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                                             : 0;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        size_t used = length == 0 ? 1 : length;
        for (size_t i = 1; i < length; ++i) {
            const auto next = at + i < utf8.size() ? static_cast<unsigned char>(utf8[at + i]) : 0;
            if ((next & 0xC0) != 0x80) {
                c = 0;
                used = i;
                break;
            }
            c = c << 6 | (next & 0x3F);
        }
        // Overlong forms and surrogates are no characters either.
        const bool wellFormed = length != 0 && c != 0 && !(length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) &&
                                !(length == 4 && (c < 0x10000 || c > 0x10FFFF));
        const int byte = wellFormed ? byteOf(c) : -1;
        text += byte < 0 ? '?' : static_cast<char>(byte);
        at += used;
    }
    return text;
}

} // namespace video
