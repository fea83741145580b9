/*
 * Collects terminal bytes in partial_ and moves each key it recognises to the queue keys_. feed
 * and timeout both run decode, which tries the terminal's own sequences first and then the general
 * escape, UTF-8 and control code rules. Each rule reports a key, bytes to drop or a need for more
 * input, along with the bytes it used. An unfinished sequence stays in partial_ until more bytes
 * come or timeout forces a decision.
 */
#include "platform/console/KeyDecoder.h"

#include <iterator>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/video/Codepage437.h"
#include "platform/video/Utf8.h"

namespace console {

namespace {

constexpr char Escape = 0x1B;
constexpr int NoKey = -1;
constexpr size_t LongestSequence = 40;

// CSI n ~ keys by n.
int tildeKey(int n) {
    // The numbers have a gap at 16, hence the two offsets: 15 gives F5 (15 - 10) and 17 gives F6
    // (17 - 11).
    switch (n) {
    case 1: case 7: return keys::Home;
    case 2: return keys::Ins;
    case 3: return keys::Del;
    case 4: case 8: return keys::End;
    case 5: return keys::PageUp;
    case 6: return keys::PageDown;
    case 11: case 12: case 13: case 14: case 15: return keys::functionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return keys::functionKey(n - 11);
    case 23: return keys::F11;
    case 24: return keys::F12;
    default: return NoKey;
    }
}

// The final letter of CSI and SS3 forms of the cursor and F1-F4 keys.
int letterKey(char final) {
    switch (final) {
    case 'A': return keys::Up;
    case 'B': return keys::Down;
    case 'C': return keys::Right;
    case 'D': return keys::Left;
    case 'H': return keys::Home;
    case 'F': return keys::End;
    case 'P': case 'Q': case 'R': case 'S': return keys::functionKey(final - 'P' + 1);
    default: return NoKey;
    }
}

// SS3 keys: the letter keys, keypad Enter and the application keypad.
int ss3Key(char final) {
    if (final == 'M') return keys::Enter;
    if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
    switch (final) {
    case 'j': return '*';
    case 'k': return '+';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return letterKey(final);
    }
}

// A character key reported with its modifiers (xterm modifyOtherKeys, kitty):
// the code DOS gives for it.
int characterKey(int code, int modifiers) {
    // The modifier number is one more than a bit mask in which 4 is Ctrl: 5 gives 4, so Ctrl is
    // down, while 2 gives 1, which is Shift alone. 0 means that no modifier was sent.
    bool ctrl = modifiers > 0 && ((modifiers - 1) & 4) != 0;
    if (code == 13) return ctrl ? keys::CtrlEnter : keys::Enter;
    if (code == 127 || code == 8) return keys::Backspace;
    if (code == 9 || code == 27) return code;
    // Both cases of a letter give the same control code: 'a' (61h) and 'A' (41h) both become 1.
    if (ctrl && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) return code & 0x1F;
    if (code >= 0x20 && code < 0x7F) return code;
    return code >= 0x80 ? video::byteOf(static_cast<char32_t>(code)) : NoKey;
}

// The kitty keyboard protocol's keypad keys (CSI code u, codes 57399 and on).
int kittyKeypadKey(int code) {
    constexpr int First = 57399;
    static constexpr int keypad[] = {
        '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '/', '*', '-', '+', keys::Enter, '=', NoKey,
        keys::Left, keys::Right, keys::Up, keys::Down, keys::PageUp, keys::PageDown, keys::Home, keys::End, keys::Ins,
        keys::Del};
    if (code < First || code >= First + static_cast<int>(std::size(keypad))) return NoKey;
    return keypad[code - First];
}

// The numbers of a CSI parameter string; a colon starts sub-values, which are dropped.
std::vector<int> parameters(std::string_view text) {
    // Starting with one 0 makes an empty string read as {0}, and an empty field reads as 0 too.
    // "97:65;5" gives {97, 5}. A value that has reached 100000 takes no more digits, which keeps
    // it far from overflow.
    std::vector<int> values{0};
    bool sub = false;
    for (char c : text) {
        if (c == ';') {
            values.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub && values.back() < 100000) {
            values.back() = values.back() * 10 + (c - '0');
        }
    }
    return values;
}

int csiKey(std::string_view params, char final) {
    if (!params.empty() && params[0] >= '<' && params[0] <= '?') return NoKey; // a private report, not a key
    std::vector<int> p = parameters(params);
    auto at = [&](size_t i) { return i < p.size() ? p[i] : 0; };
    if (final == '~') {
        // The modifyOtherKeys form is 27;modifiers;code, so 27;5;13 is Ctrl+Enter. The u form
        // below has the code first: 13;5.
        if (at(0) == 27) return characterKey(at(2), at(1));
        return tildeKey(at(0));
    }
    if (final == 'u') return at(0) >= 57344 ? kittyKeypadKey(at(0)) : characterKey(at(0), at(1));
    // Modifiers are ignored for the letter keys: "1;5A" is plain Up.
    return letterKey(final);
}

enum class Step { Key, Dropped, NeedMore };

// used is the number of bytes to take off the input; it is 0 with NeedMore. key counts only when
// step is Key.
struct Decoded {
    Step step;
    size_t used;
    int key = NoKey;
};

// Expects s to start with ESC. Where the bytes form no sequence, only the ESC is used up, and what
// follows it is decoded afresh as ordinary input.
Decoded decodeEscape(std::string_view s) {
    if (s.size() < 2) return {Step::NeedMore, 0};
    if (s[1] == '[') {
        // The Linux console's F1-F5: ESC [ [ A..E.
        if (s.size() >= 3 && s[2] == '[') {
            if (s.size() < 4) return {Step::NeedMore, 0};
            if (s[3] >= 'A' && s[3] <= 'E') return {Step::Key, 4, keys::functionKey(s[3] - 'A' + 1)};
            return {Step::Dropped, 4};
        }
        for (size_t i = 2; i < s.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x40 && c <= 0x7E) {
                // A complete sequence without a known key is dropped whole, so that its digits and
                // letters don't show up as typed characters.
                int key = csiKey(s.substr(2, i - 2), static_cast<char>(c));
                return {key == NoKey ? Step::Dropped : Step::Key, i + 1, key};
            }
            // A byte that can't belong to a CSI sequence, or one that runs on too long, ends the
            // attempt; otherwise the decoder could wait for a final byte that doesn't come.
            if (c < 0x20 || c > 0x3F || i >= LongestSequence) return {Step::Key, 1, keys::Esc};
        }
        return {Step::NeedMore, 0};
    }
    if (s[1] == 'O') {
        if (s.size() < 3) return {Step::NeedMore, 0};
        int key = ss3Key(s[2]);
        if (key != NoKey) return {Step::Key, 3, key};
    }
    // Esc followed by anything else is Esc and then that key.
    return {Step::Key, 1, keys::Esc};
}

Decoded decodeUtf8(std::string_view s) {
    video::Utf8Character read = video::readUtf8(s);
    if (read.status == video::Utf8Character::Status::Cut) return {Step::NeedMore, 0};
    if (read.status == video::Utf8Character::Status::Invalid) return {Step::Dropped, read.length};
    int byte = video::byteOf(read.character);
    return {byte < 0 ? Step::Dropped : Step::Key, read.length, byte};
}

Decoded decodeOne(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == Escape) return decodeEscape(s);
    if (c >= 0x80) return decodeUtf8(s);
    if (c == 127) return {Step::Key, 1, keys::Backspace};
    if (c == 0) return {Step::Dropped, 1};
    // Other control codes pass unchanged, so a carriage return (13) is keys::Enter and a line feed
    // (10) is keys::CtrlEnter.
    return {Step::Key, 1, c};
}

} // namespace

// key is written only when a whole sequence matches. A possible longer sequence outweighs a match
// already found, so the caller must look at the result before it uses key.
int KeyDecoder::terminalSequence(std::string_view text, uint16_t& key) const {
    int longest = 0;
    bool startOfOne = false;
    for (const KeySequence& sequence : sequences_) {
        if (text.size() < sequence.bytes.size()) {
            if (sequence.bytes.compare(0, text.size(), text) == 0) startOfOne = true;
        } else if (text.compare(0, sequence.bytes.size(), sequence.bytes) == 0 &&
                   static_cast<int>(sequence.bytes.size()) > longest) {
            longest = static_cast<int>(sequence.bytes.size());
            key = sequence.key;
        }
    }
    return startOfOne ? -1 : longest;
}

void KeyDecoder::decode(bool flush) {
    size_t at = 0;
    while (at < partial_.size()) {
        const std::string_view rest = std::string_view(partial_).substr(at);
        Decoded d{Step::NeedMore, 0};
        uint16_t key = 0;
        // On -1 without flush, d keeps NeedMore and the loop stops to wait. With flush the general
        // rules get their turn.
        const int known = rest[0] == Escape ? terminalSequence(rest, key) : 0;
        if (known > 0) d = {Step::Key, static_cast<size_t>(known), key};
        else if (known == 0 || flush) d = decodeOne(rest);
        if (d.step == Step::NeedMore) {
            if (!flush) break;
            // The delay ran out inside a sequence: an ESC is the Esc key,
            // a cut UTF-8 character is dropped.
            d = partial_[at] == Escape ? Decoded{Step::Key, 1, keys::Esc} : Decoded{Step::Dropped, 1};
        }
        if (d.step == Step::Key) keys_.push_back(static_cast<uint16_t>(d.key));
        at += d.used;
    }
    // Erased once after the loop, because rest is a view into partial_ and at counts from its old
    // start.
    partial_.erase(0, at);
}

void KeyDecoder::feed(std::string_view bytes) {
    partial_.append(bytes);
    decode(false);
}

void KeyDecoder::timeout() { decode(true); }

// Call only when hasKey() is true: front() on an empty queue is undefined.
uint16_t KeyDecoder::takeKey() {
    uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::clear() {
    partial_.clear();
    keys_.clear();
}

} // namespace console
