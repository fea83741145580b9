#pragma once
#include "platform/KeyCodes.h"

namespace screen {

// Waits for one key; nothing is echoed.
KeyCode readKey();

} // namespace screen
