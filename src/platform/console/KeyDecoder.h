#pragma once
// Turns the bytes a terminal sends into keys: escape sequences of function and
// cursor keys, UTF-8 characters as code page 437 bytes, control codes.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// A key as the terminal's terminfo entry spells it.
struct KeySequence {
    std::string bytes;
    uint16_t key;
};

class KeyDecoder {
public:
    // The running terminal's own sequences, tried before the forms every
    // ECMA-48 terminal sends (xterm, rxvt, the Linux console, modifyOtherKeys, kitty).
    void setSequences(std::vector<KeySequence> sequences) { sequences_ = std::move(sequences); }
    // The bytes may end inside a sequence; the rest comes with the next call.
    void feed(std::string_view bytes);
    // Nothing followed within the Esc delay: what is pending stands for itself
    // (a lone ESC is the Esc key).
    void timeout();
    // Bytes wait for the rest of a sequence.
    bool pending() const { return !partial_.empty(); }
    bool hasKey() const { return !keys_.empty(); }
    // The oldest decoded key (character, or 100h + scan code).
    uint16_t takeKey();
    void clear();

private:
    void decode(bool flush);
    // 0 when no sequence of the terminal starts the text; -1 when the text is
    // the start of one; else the length of the longest that starts it.
    int terminalSequence(std::string_view text, uint16_t& key) const;

    std::vector<KeySequence> sequences_;
    std::string partial_;
    std::deque<uint16_t> keys_;
};

} // namespace console
