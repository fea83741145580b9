#pragma once
// The command line as the platform hands it over; the strings stay the platform's.
#include <cstddef>
#include <cstdint>

namespace cmdline {

class ArgumentList {
public:
    ArgumentList(int count, char** vector);

    const char* programPath() const;
    bool hasOption(char letter);
    // The text after the switch and letter of the first matching argument, or
    // null; output (of outputSize bytes) receives a copy, or is emptied.
    const char* findOption(char letter, char* output = nullptr, size_t outputSize = 0);
    int16_t argumentCount() const;
    const char* argumentAt(int16_t index) const;
    int count() const { return count_; }
    char** vector() const { return vector_; }

private:
    int16_t count_;
    char** vector_;
    char firstSwitch_ = '-';
    char secondSwitch_ = '/';
    int16_t position_ = 0;
    char letter_ = 0;
};

} // namespace cmdline
