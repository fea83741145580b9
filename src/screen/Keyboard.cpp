#include "screen/Keyboard.h"

#include "platform/DosServices.h"

namespace screen {

KeyCode readKey() {
    const uint8_t character = dos::readCharacter();
    if (character != 0) return character;
    // An extended key: its scan code follows.
    return static_cast<KeyCode>(0x100 + dos::readCharacter());
}

} // namespace screen
