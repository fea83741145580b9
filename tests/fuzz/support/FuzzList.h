#pragma once
// The duplicate list of the main screen over the drive's tables, on a screen
// set up for it, shown and ready for keys.
#include <memory>

#include "list/DupeList.h"
#include "screen/Keyboard.h"
#include "screen/Screen.h"
#include "screen/TextWindow.h"

using namespace list;

using namespace screen;

namespace fuzzsupport {

// The keys that move through the list, for a target to pick from.
inline constexpr KeyCode listMoves[] = {keys::Down, keys::PageDown, keys::End, keys::PageUp, keys::Home, keys::Up};

class FuzzList {
public:
    FuzzList();
    DupeList& list() { return *list_; }

private:
    Screen owner_;
    std::unique_ptr<TextWindow> pathWindow_;
    std::unique_ptr<DupeList> list_;
};

} // namespace fuzzsupport
