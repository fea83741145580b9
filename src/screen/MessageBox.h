#pragma once
// The modal box: title, a message line or two and a prompt; waits for one key.
#include "screen/Keyboard.h"
#include "screen/Screen.h"

namespace screen {

class MessageBox : public Screen {
public:
    // Shows the box, waits for a key, keeps it and restores the screen.
    MessageBox(const char* title, const char* message, const char* prompt);
    // The same with a second message line (detail) below the first.
    MessageBox(const char* title, const char* message, const char* detail, const char* prompt);
    KeyCode key() const { return key_; }
    // The columns of its message line; a longer message is cut at its right.
    static constexpr size_t MessageColumns = 58;

private:
    KeyCode key_ = 0;
};

} // namespace screen
