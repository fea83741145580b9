#pragma once
// The modal box: title, one message line and a prompt; waits for one key.
#include "screen/Keyboard.h"
#include "screen/Screen.h"

class MessageBox : public Screen {
public:
    // Shows the box, waits for a key, keeps it and restores the screen.
    MessageBox(const char* title, const char* message, const char* prompt);
    KeyCode key() const { return key_; }
    // The columns of its message line; a longer message is cut at its right.
    static constexpr size_t MessageColumns = 58;

private:
    KeyCode key_ = 0;
};
