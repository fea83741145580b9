// Terminal bytes to DOS keys.
#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyCodes.h"
#include "platform/console/KeyDecoder.h"

using console::KeyDecoder;

namespace {

// Takes the finished keys in the order they were decoded. Bytes of an unfinished sequence stay in
// the decoder, so a test can feed the rest and drain again.
std::vector<uint16_t> drain(KeyDecoder& decoder) {
    std::vector<uint16_t> keys;
    while (decoder.hasKey()) keys.push_back(decoder.takeKey());
    return keys;
}

// Decodes bytes that arrive at once, then lets the Esc delay run out.
std::vector<uint16_t> decode(const std::string& bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    // Without this a lone Esc would stay pending and give no key, as more bytes could still turn
    // it into a sequence.
    decoder.timeout();
    return drain(decoder);
}

} // namespace

TEST(KeyDecoder, EveryKeyOfTheTable) {
    struct Case {
        const char* bytes;
        uint16_t key;
    };
    // Extended keys are 100h plus the scan code, so F7 is 141h. In the reports the number after
    // the semicolon is 1 plus the modifier bits: 5 is Ctrl, and 97;5 is Ctrl+a, which gives 1.
    // Where a key has no separate Ctrl form here, the modifier is ignored: 1;5P is still F1.
    const Case cases[] = {
        {"a", 'a'}, {"Z", 'Z'}, {" ", keys::Space}, {"\r", keys::Enter}, {"\n", keys::CtrlEnter},
        {"\t", keys::Tab}, {"\x7f", keys::Backspace}, {"\x08", keys::Backspace}, {"\x01", 1}, {"\x03", 3},
        {"\x1a", 26},
        // Ctrl+Enter where the terminal reports it.
        {"\x1b[27;5;13~", keys::CtrlEnter}, {"\x1b[13;5u", keys::CtrlEnter},
        // Other keys in those reports.
        {"\x1b[13u", keys::Enter}, {"\x1b[27u", keys::Esc}, {"\x1b[97;5u", 1}, {"\x1b[99;5u", 3},
        {"\x1b[9u", keys::Tab}, {"\x1b[127u", keys::Backspace}, {"\x1b[27;2;65~", 'A'}, {"\x1b[233u", 0x82},
        {"\x1bOM", keys::Enter},
        {"\x1bOP", keys::F1}, {"\x1bOQ", keys::functionKey(2)}, {"\x1bOR", keys::functionKey(3)},
        {"\x1bOS", keys::functionKey(4)},
        {"\x1b[11~", keys::F1}, {"\x1b[12~", keys::functionKey(2)}, {"\x1b[13~", keys::functionKey(3)},
        {"\x1b[14~", keys::functionKey(4)}, {"\x1b[15~", keys::functionKey(5)},
        {"\x1b[17~", keys::functionKey(6)}, {"\x1b[18~", 0x141}, {"\x1b[19~", keys::functionKey(8)},
        {"\x1b[20~", 0x143}, {"\x1b[21~", 0x144}, {"\x1b[23~", keys::F11}, {"\x1b[24~", keys::F12},
        {"\x1b[[A", keys::F1}, {"\x1b[[E", keys::functionKey(5)},
        {"\x1b[1;5P", keys::F1},
        {"\x1b[H", keys::Home}, {"\x1b[1~", keys::Home}, {"\x1bOH", keys::Home}, {"\x1b[7~", keys::Home},
        {"\x1b[F", keys::End}, {"\x1b[4~", keys::End}, {"\x1bOF", keys::End}, {"\x1b[8~", keys::End},
        {"\x1b[2~", keys::Ins}, {"\x1b[3~", keys::Del}, {"\x1b[5~", keys::PageUp}, {"\x1b[6~", keys::PageDown},
        {"\x1b[A", keys::Up}, {"\x1b[B", keys::Down}, {"\x1b[C", keys::Right}, {"\x1b[D", keys::Left},
        {"\x1bOA", keys::Up}, {"\x1bOB", keys::Down}, {"\x1bOC", keys::Right}, {"\x1bOD", keys::Left},
        {"\x1b[1;5A", keys::Up}, {"\x1bOp", '0'}, {"\x1bOk", '+'},
        // UTF-8 characters as code page 437 bytes.
        {"\xc3\xa9", 0x82}, {"\xc3\x87", 0x80}, {"\xe2\x96\x91", 0xB0},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> keys = decode(c.bytes);
        // Has to be an ASSERT, since keys[0] is read next. PrintToString escapes the bytes, so a
        // failure message doesn't send live sequences to the terminal.
        ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(keys[0], c.key) << testing::PrintToString(std::string(c.bytes));
    }
}

// Such input must vanish whole: no key, and no leftover characters of the sequence taken as typed
// text.
TEST(KeyDecoder, WhatHasNoKeyIsDropped) {
    const char* cases[] = {
        "\xe2\x82\xac",  // the euro sign: not in code page 437
        "\x80",          // a stray continuation byte
        "\xc3",          // a character cut off
        "\x1b[?1u",      // a terminal's report, not a key
        "\x1b[200~",     // unknown key number
        "\x1b[57441u",   // kitty's functional keys beyond the table
    };
    for (const char* bytes : cases) EXPECT_TRUE(decode(bytes).empty()) << testing::PrintToString(std::string(bytes));
    // The length is given because a string built from "\0" alone would end at the NUL and be
    // empty.
    EXPECT_TRUE(decode(std::string("\0", 1)).empty());
}

// An Esc byte may be a key or the start of a sequence. The decoder holds it as pending, without a
// key, until more bytes or timeout() settle it.
TEST(KeyDecoder, EscAloneOnlyAfterTheDelay) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_FALSE(decoder.hasKey());
    EXPECT_TRUE(decoder.pending());
    decoder.timeout();
    EXPECT_EQ(drain(decoder), std::vector<uint16_t>{keys::Esc});
    EXPECT_FALSE(decoder.pending());

    // Two Esc presses, and Esc with a character (Alt+x) at once.
    EXPECT_EQ(decode("\x1b\x1b"), (std::vector<uint16_t>{keys::Esc, keys::Esc}));
    // x can't continue a sequence, so both keys come out, Esc first.
    EXPECT_EQ(decode("\x1bx"), (std::vector<uint16_t>{keys::Esc, 'x'}));
    // An Esc and '[' typed within the delay: both, once the delay runs out.
    EXPECT_EQ(decode("\x1b["), (std::vector<uint16_t>{keys::Esc, '['}));
    EXPECT_EQ(decode("\x1bO"), (std::vector<uint16_t>{keys::Esc, 'O'}));
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
    // Mixes sequences of several forms with a two-byte character. It ends in a plain z, so nothing
    // may be pending afterwards and no timeout() is needed.
    const std::string stream = "a\x1b[21~\xc3\xa9\x1bOA\x1b[13;5u\x1b[[Bz";
    const std::vector<uint16_t> expected = {'a', 0x144, 0x82, keys::Up, keys::CtrlEnter, keys::functionKey(2), 'z'};
    // Runs up to and including the size, so the first and last rounds feed one empty part.
    for (size_t split = 0; split <= stream.size(); ++split) {
        KeyDecoder decoder;
        decoder.feed(stream.substr(0, split));
        // Drained between the two parts, so a key given out too early at the split shows up in the
        // comparison.
        std::vector<uint16_t> keys = drain(decoder);
        decoder.feed(stream.substr(split));
        for (uint16_t key : drain(decoder)) keys.push_back(key);
        EXPECT_EQ(keys, expected) << "split at " << split;
        EXPECT_FALSE(decoder.pending());
    }
    // Byte by byte, too.
    KeyDecoder decoder;
    // Here each sequence is cut at every place at once, not just at one.
    std::vector<uint16_t> keys;
    for (char c : stream) {
        decoder.feed(std::string(1, c));
        for (uint16_t key : drain(decoder)) keys.push_back(key);
    }
    EXPECT_EQ(keys, expected);
}

TEST(KeyDecoder, ClearForgetsPendingBytesAndKeys) {
    KeyDecoder decoder;
    // Leaves two finished keys and an open sequence, so that clear() has both to forget.
    decoder.feed("ab\x1b[");
    decoder.clear();
    EXPECT_FALSE(decoder.hasKey());
    EXPECT_FALSE(decoder.pending());
    // If the Esc and '[' were still held, this A would complete the sequence for Up.
    decoder.feed("A");
    EXPECT_EQ(drain(decoder), std::vector<uint16_t>{'A'});
}

// The keypad digits run in order, 57399 for 0 up to 57408 for 9. The form with ;1 carries a
// modifier field that says no modifier, and must give the same key as one without it.
TEST(KeyDecoder, KittyKeypadKeys) {
    struct Case {
        const char* bytes;
        uint16_t key;
    };
    const Case cases[] = {
        {"\x1b[57399u", '0'},         {"\x1b[57408u", '9'},         {"\x1b[57414u", keys::Enter},
        {"\x1b[57417u", keys::Left},  {"\x1b[57420u", keys::Down},  {"\x1b[57423u", keys::Home},
        {"\x1b[57424u", keys::End},   {"\x1b[57425;1u", keys::Ins}, {"\x1b[57426u", keys::Del},
        {"\x1b[57421u", keys::PageUp},  {"\x1b[57413u", '+'},
    };
    // Skips the Esc byte, so the message prints as plain text.
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), std::vector<uint16_t>{c.key}) << c.bytes + 1;
    // Other keys of the private range are dropped.
    EXPECT_EQ(decode("\x1b[57416u\x1b[57441u"), std::vector<uint16_t>{});
}
