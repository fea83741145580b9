/*
 * Finds one-letter switches in the argument vector and hands out arguments by position, keeping
 * the program path at index 0 apart. Returned texts point into the vector's own strings.
 */
#include "cmdline/ArgumentList.h"

#include <cstring>

namespace cmdline {

ArgumentList::ArgumentList(int count, char** vector) : count_(static_cast<int16_t>(count)), vector_(vector) {}

const char* ArgumentList::programPath() const { return count_ > 0 && vector_[0] ? vector_[0] : ""; }

bool ArgumentList::hasOption(char letter) { return findOption(letter) != nullptr; }

// The letter must match in case, and its text must follow in the same argument: for 'n', "/n20"
// gives "20" and "/n" gives an empty text, not null.
const char* ArgumentList::findOption(char letter, char* output, size_t outputSize) {
    position_ = 1;
    letter_ = letter;
    for (int16_t i = position_; i < count_; ++i) {
        const char* argument = vector_[i];
        if (!argument || argument[0] == '\0') continue;
        bool isSwitch = (firstSwitch_ != 0 && argument[0] == firstSwitch_) ||
                        (secondSwitch_ != 0 && argument[0] == secondSwitch_);
        if (!isSwitch || argument[1] != letter_) continue;
        const char* text = argument + 2;
        if (output && outputSize > 0) {
            // strncpy writes no terminator when the text fills the space, so the last byte is set
            // separately.
            std::strncpy(output, text, outputSize - 1);
            output[outputSize - 1] = '\0';
        }
        position_ = static_cast<int16_t>(i + 1);
        return text;
    }
    if (output && outputSize > 0) output[0] = '\0';
    return nullptr;
}

int16_t ArgumentList::argumentCount() const { return count_ > 0 ? static_cast<int16_t>(count_ - 1) : 0; }

// Index 0 is the first argument after the program path, vector_[1].
const char* ArgumentList::argumentAt(int16_t index) const {
    if (index < 0 || index >= argumentCount()) return "";
    return vector_[index + 1] ? vector_[index + 1] : "";
}

} // namespace cmdline
