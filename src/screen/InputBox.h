#pragma once
// The one-line input box: a title, the text typed so far and the cursor
// after it. Printable characters are added (up to a length), Backspace takes
// the last one back, Enter accepts and Esc cancels; other keys do nothing.
#include <string>

#include "screen/Keyboard.h"
#include "screen/Screen.h"

namespace screen {

class InputBox : public Screen {
public:
    // Shows the box, reads keys until Enter or Esc and restores the screen.
    InputBox(const char* title, size_t maxLength);
    // True for Enter on a text that is not empty.
    bool accepted() const { return accepted_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool accepted_ = false;
};

// The text after a key: a character added or taken back; done for Enter and
// Esc (accepted for Enter).
struct InputStep {
    std::string text;
    bool done = false;
    bool accepted = false;
};
InputStep inputStep(const std::string& text, KeyCode key, size_t maxLength);

} // namespace screen
