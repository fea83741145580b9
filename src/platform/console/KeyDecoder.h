#pragma once
// Turns the bytes a terminal sends into keys: escape sequences of function and
// cursor keys, UTF-8 characters as code page 437 bytes, control codes.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace console {

class KeyDecoder {
public:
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

    std::string partial_;
    std::deque<uint16_t> keys_;
};

} // namespace console
