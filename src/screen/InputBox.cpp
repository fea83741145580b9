#include "screen/InputBox.h"

#include "screen/PopupWindow.h"
#include "screen/TextWindow.h"

namespace screen {

namespace {

constexpr int BoxTop = 10;
constexpr int BoxLeft = 24;
constexpr int BoxWidth = 32;
// Three rows: the frame with the title, the text line, the bottom frame.
constexpr int BoxHeightValue = 4;

// A character of the code page that is shown as itself: not a control code.
bool printable(KeyCode key) { return key >= 0x20 && key <= 0xFF && key != 0x7F; }

} // namespace

InputStep inputStep(const std::string& text, KeyCode key, size_t maxLength) {
    switch (key) {
    case keys::Enter: return {text, true, !text.empty()};
    case keys::Esc: return {text, true, false};
    case keys::Backspace: return {text.empty() ? text : text.substr(0, text.size() - 1)};
    default: break;
    }
    if (!printable(key) || text.size() >= maxLength) return {text};
    return {text + static_cast<char>(key)};
}

InputBox::InputBox(const char* title, size_t maxLength) {
    PopupWindow box(title, windowSize(BoxHeightValue, BoxWidth), windowPosition(BoxTop, BoxLeft), windowAttribute);
    box.popUp();
    for (;;) {
        box.clearInside();
        box.putText(0, 1, text_.c_str(), box.attribute());
        placeCursor(box.top() + 1, box.left() + 2 + static_cast<int>(text_.size()));
        showCursor();
        const InputStep step = inputStep(text_, readKey(), maxLength);
        text_ = step.text;
        if (!step.done) continue;
        accepted_ = step.accepted;
        break;
    }
    hideCursor();
    box.restoreUnder();
}

} // namespace screen
