// The key names of TWINHUNT_KEYS.
#include <gtest/gtest.h>

#include "platform/KeyCodes.h"
#include "platform/console/KeyScript.h"

using console::parseKeyScript;
using console::ScriptedKey;

namespace {
// For scripts that must be accepted. It returns a value, so it can only use EXPECT: gtest's fatal
// ASSERT needs a void function.
std::vector<ScriptedKey> parse(const std::string& script) {
    std::vector<ScriptedKey> keys;
    EXPECT_EQ(parseKeyScript(script, keys), "") << script;
    return keys;
}
} // namespace

TEST(KeyScript, EveryName) {
    struct Case {
        const char* name;
        uint16_t code;
    };
    // F11 and F12 don't follow on from F10: 144h is followed by 185h. Names are accepted in any
    // case, as ESC and ctrl+j show, but a single character keeps its own: Y is not y. A lone * or
    // ! is the character itself.
    const Case cases[] = {
        {"a", 'a'}, {"Y", 'Y'}, {"*", '*'}, {"!", '!'}, {"é", 0x82}, {"Enter", 13}, {"Ctrl+Enter", 10},
        {"Esc", 27}, {"Space", 32}, {"Tab", 9}, {"Backspace", 8}, {"F1", 0x13B}, {"F7", 0x141},
        {"F9", 0x143}, {"F10", 0x144}, {"F11", 0x185}, {"F12", 0x186}, {"Home", 0x147}, {"End", 0x14F},
        {"PgUp", 0x149}, {"PgDn", 0x151}, {"Up", 0x148}, {"Down", 0x150}, {"Left", 0x14B},
        {"Right", 0x14D}, {"Ins", 0x152}, {"Del", 0x153}, {"Ctrl+A", 1}, {"Ctrl+C", 3}, {"Ctrl+Z", 26},
        {"ctrl+j", 10}, {"ESC", 27},
    };
    for (const Case& c : cases) {
        std::vector<ScriptedKey> keys = parse(c.name);
        ASSERT_EQ(keys.size(), 1u) << c.name;
        EXPECT_EQ(keys[0], (ScriptedKey{c.code, false})) << c.name;
    }
}

TEST(KeyScript, RepeatsAndBusyMarks) {
    // A leading ! marks every repeat of its key, so !F9*2 gives two marked keys. In !! the second
    // one is the key, and in **2 the first * is the key and the second starts the count.
    std::vector<ScriptedKey> keys = parse("  Down*3 !Esc\ty !F9*2 !! **2  ");
    const std::vector<ScriptedKey> expected = {
        {keys::Down, false}, {keys::Down, false}, {keys::Down, false}, {keys::Esc, true}, {'y', false},
        {0x143, true},       {0x143, true},       {'!', true},         {'*', false},      {'*', false}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(parse("Down*29").size(), 29u);
    EXPECT_TRUE(parse("").empty());
    EXPECT_TRUE(parse("   ").empty());
}

TEST(KeyScript, UnknownNamesAreNamed) {
    const char* cases[] = {"NoSuchKey", "F0", "F13", "F01", "Ctrl+1", "Down*", "Down*0", "Down*x", "Ctrl+", "ab", "€",
                           "Down*99999999999"};
    for (const char* bad : cases) {
        std::vector<ScriptedKey> keys;
        // The bad name stands between two good ones, so the complaint must quote just that word,
        // with its count or prefix, and not the rest of the script.
        std::string complaint = parseKeyScript(std::string("Esc ") + bad + " Enter", keys);
        EXPECT_EQ(complaint, std::string("TWINHUNT_KEYS: unknown key name '") + bad + "'") << bad;
    }
}
