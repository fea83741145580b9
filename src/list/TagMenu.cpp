/*
 * Runs the whole dialog inside the constructor: it draws the counts and commands in a pop-up,
 * reads keys until one is Esc or a command's letter, and puts back the screen under the window. By
 * the time the object exists the choice is made, and command() only reports it.
 */
#include "list/TagMenu.h"

#include <string>

#include "config/ThousandsText.h"
#include "screen/PopupWindow.h"
#include "screen/TextWindow.h"

namespace list {

namespace {

constexpr int MenuTop = 4;
constexpr int MenuLeft = 15;
constexpr int MenuWidth = 50;
constexpr int LetterColumn = 1;
constexpr int TextColumn = 4;
constexpr uint8_t White = 0x0F;
constexpr uint8_t Yellow = 0x0E;

struct MenuLine {
    char letter;
    const char* text;
};
constexpr MenuLine menuLines[] = {
    {'N', "Keep the newest of each name, tag the rest"},
    {'O', "Keep the oldest of each name, tag the rest"},
    {'L', "Keep the largest of each name, tag the rest"},
    {'S', "Keep the smallest of each name, tag the rest"},
    {'F', "Keep the first of each name, tag the rest"},
    {'D', "Tag every file in this directory"},
    {'T', "Tag this directory and all below it"},
    {'W', "Tag the names that match a pattern"},
    {'I', "Invert the tags of this name"},
    {'U', "Untag every file"},
    {'C', "Compare the contents of each name's files"},
    {'E', "Keep one of each identical set, tag the rest"},
};
constexpr int CountLines = 4;
// Rows 0 to 3 take the counts and row 4 stays blank, so the commands start at row 5; with twelve
// menu lines InnerRows comes to 17.
constexpr int CommandsRow = CountLines + 1;
constexpr int InnerRows = CommandsRow + static_cast<int>(sizeof menuLines / sizeof menuLines[0]);

// Pads between label and number so that the numbers end in the same column, 46 characters in all:
// "Tagged files:" (13) and "1,234" (5) get 28 spaces between them. The test before the subtraction
// keeps the unsigned result from wrapping; a text too long is joined without a gap.
std::string countText(const char* label, const std::string& number) {
    std::string text = label;
    const size_t width = MenuWidth - 2 - 2;
    if (text.size() + number.size() < width) text.append(width - text.size() - number.size(), ' ');
    return text + number;
}

} // namespace

uint8_t hotLetterAttribute(uint8_t windowAttribute) {
    // The high four bits are the background and the low four the text colour: 0x17 gives 0x1F, and
    // 0x1F gives 0x1E.
    const uint8_t background = windowAttribute & 0xF0;
    return (windowAttribute & 0x0F) == White ? background | Yellow : background | White;
}

TagMenu::TagMenu(const std::optional<TagCounts>& counts) {
    screen::PopupWindow menu("Tag Files", screen::windowSize(InnerRows + 3, MenuWidth), screen::windowPosition(MenuTop, MenuLeft),
                     screen::windowAttribute);
    menu.popUp();
    const uint8_t text = menu.attribute();
    // Without counts each number shows as "?", so the 0 passed in that case is never seen.
    const auto number = [&](auto value) { return counts ? config::withThousands(static_cast<uint64_t>(value)) : "?"; };
    menu.putText(0, 1, countText("Tagged files:", number(counts ? counts->files : 0)).c_str(), text);
    menu.putText(1, 1, countText("Their size in bytes:", number(counts ? counts->bytes : 0)).c_str(), text);
    menu.putText(2, 1, countText("Names with every file tagged:", number(counts ? counts->fullGroups : 0)).c_str(),
                 text);
    menu.putText(3, 1,
                 countText("Files with an identical copy:", number(counts ? counts->identicalFiles : 0)).c_str(), text);
    int row = CommandsRow;
    for (const MenuLine& line : menuLines) {
        const char letter[] = {line.letter, '\0'};
        menu.putText(static_cast<uint8_t>(row), LetterColumn, letter, hotLetterAttribute(text));
        menu.putText(static_cast<uint8_t>(row), TextColumn, line.text, text);
        ++row;
    }
    for (;;) {
        const KeyCode key = screen::readKey();
        if (key == keys::Esc) break;
        command_ = tagCommandOfKey(key);
        if (command_) break;
    }
    menu.restoreUnder();
}

} // namespace list
