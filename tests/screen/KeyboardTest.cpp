/*
 * Feeds a script of named keys to the emulated keyboard and checks the code readKey gives for
 * each, in order.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "screen/Keyboard.h"

using namespace screen;

namespace screentest {
namespace {

TEST(KeyboardTest, ExtendedKeysComeAsOneCode) {
    configureAdapter("vga", 25, "F1 y Ctrl+Enter Enter Esc Space Y F7 F9 F10 Home Up PgUp End Down PgDn Del Ctrl+C");
    // F1 is 256 plus its scan code 59, so 315; Ctrl+Enter gives 10, Enter 13.
    const KeyCode expected[] = {315,       121,      10,         13,           27,        32,
                                89,        keys::F7, keys::F9,   keys::F10,    keys::Home, keys::Up,
                                keys::PageUp, keys::End, keys::Down, keys::PageDown, keys::Del, 3};
    for (KeyCode code : expected) EXPECT_EQ(readKey(), code);
}

} // namespace
} // namespace screentest
