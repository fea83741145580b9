/*
 * Parses a line by shortening its length from the end and then splitting it: "Key=a b  ; note"
 * gives the key "Key" and the value "a b".
 */
#include "config/ConfigLine.h"

#include <cstring>

namespace config {

ConfigLine parseConfigLine(const char* line) {
    ConfigLine result;
    if (!line) return result;
    size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') --length;
    // The comment goes first, so that an '=' inside it can't split the line and the spaces before
    // it become trailing ones.
    if (const void* semicolon = std::memchr(line, ';', length))
        length = static_cast<size_t>(static_cast<const char*>(semicolon) - line);
    while (length > 0 && line[length - 1] == ' ') --length;
    if (length == 0) return result;
    const void* equals = std::memchr(line, '=', length);
    if (!equals) return result;
    size_t keyLength = static_cast<size_t>(static_cast<const char*>(equals) - line);
    result.isSetting = true;
    result.key.assign(line, keyLength);
    result.value.assign(line + keyLength + 1, length - keyLength - 1);
    return result;
}

} // namespace config
