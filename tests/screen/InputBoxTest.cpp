// The keys of the one-line input box.
#include <gtest/gtest.h>

#include "screen/InputBox.h"

using namespace screen;

TEST(InputBox, KeysAddTakeBackAcceptAndCancel) {
    struct Case {
        const char* text;
        KeyCode key;
        const char* after;
        bool done;
        bool accepted;
    };
    const Case cases[] = {
        {"", 'a', "a", false, false},
        {"AB", '*', "AB*", false, false},
        {"AB", keys::Backspace, "A", false, false},
        {"", keys::Backspace, "", false, false},
        {"AB", keys::Enter, "AB", true, true},
        {"", keys::Enter, "", true, false},      // nothing typed: nothing to do
        {"AB", keys::Esc, "AB", true, false},
        {"ABCDEFGH.TXT", 'X', "ABCDEFGH.TXT", false, false}, // at most 12
        {"A", keys::Down, "A", false, false},    // other keys do nothing
        {"A", keys::F3, "A", false, false},
        {"A", 7, "A", false, false},             // nor control codes
        {"A", 0x82, "A\x82", false, false},      // code page 437 letters are characters
    };
    for (const Case& c : cases) {
        const InputStep step = inputStep(c.text, c.key, 12);
        EXPECT_EQ(step.text, c.after) << c.text << " key " << c.key;
        EXPECT_EQ(step.done, c.done) << c.text << " key " << c.key;
        EXPECT_EQ(step.accepted, c.accepted) << c.text << " key " << c.key;
    }
}
