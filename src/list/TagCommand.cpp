/*
 * Turns a key press into the tag command of that letter, in either case; any other key gives no
 * value, which TagMenu takes as a reason to keep waiting. A letter shown in the menu works only if
 * it has a case here.
 */
#include "list/TagCommand.h"

namespace list {

std::optional<TagCommand> tagCommandOfKey(KeyCode key) {
    switch (key) {
    case 'N': case 'n': return TagCommand::KeepNewest;
    case 'O': case 'o': return TagCommand::KeepOldest;
    case 'L': case 'l': return TagCommand::KeepLargest;
    case 'S': case 's': return TagCommand::KeepSmallest;
    case 'F': case 'f': return TagCommand::KeepFirst;
    case 'D': case 'd': return TagCommand::Directory;
    case 'T': case 't': return TagCommand::Tree;
    case 'W': case 'w': return TagCommand::Pattern;
    case 'I': case 'i': return TagCommand::InvertGroup;
    case 'U': case 'u': return TagCommand::UntagAll;
    case 'E': case 'e': return TagCommand::KeepIdentical;
    case 'C': case 'c': return TagCommand::Compare;
    default: return std::nullopt;
    }
}

} // namespace list
