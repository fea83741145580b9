#pragma once
#include "platform/KeyCodes.h"

// Waits for one key; nothing is echoed.
KeyCode readKey();
