#pragma once
// The commands of the tag menu (F8), each run over the whole table.
#include <cstdint>
#include <optional>

#include "screen/Keyboard.h"

namespace list {

enum class TagCommand : uint8_t {
    KeepNewest,   // N: in every group tag all live files but the newest
    KeepOldest,   // O: ... but the oldest
    KeepLargest,  // L: ... but the largest
    KeepSmallest, // S: ... but the smallest
    KeepFirst,    // F: ... but the group's first live row
    Directory,    // D: tag the live files of the current row's directory
    Tree,         // T: ... and of every directory below it
    Pattern,      // W: tag the live files whose name matches a pattern
    InvertGroup,  // I: invert the tags of the current row's group
    UntagAll,     // U: untag every file
    KeepIdentical, // E: in every set of identical contents keep one, tag the rest; untag the others
    Compare,       // C: compare the contents of every group (tags no file)
};

// The command of a letter of the menu, in either case; none for another key.
std::optional<TagCommand> tagCommandOfKey(KeyCode key);

} // namespace list
