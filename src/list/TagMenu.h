#pragma once
// The pop-up of F8: the counts of the tags above the commands, each with its
// letter highlighted; waits for a letter of a command (either case) or Esc.
#include <optional>

#include "list/TagCommand.h"
#include "list/TagRules.h"
#include "screen/Screen.h"

namespace list {

class TagMenu : public screen::Screen {
public:
    // counts: none when the table could not be read whole.
    explicit TagMenu(const std::optional<TagCounts>& counts);
    // The command chosen; none for Esc.
    std::optional<TagCommand> command() const { return command_; }

private:
    std::optional<TagCommand> command_;
};

// The attribute of a command's letter in a window of the attribute: white
// on the window's background, or yellow where the text is white already.
uint8_t hotLetterAttribute(uint8_t windowAttribute);

} // namespace list
