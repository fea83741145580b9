/*
 * Owns a key and a value as heap strings and swaps them only once the new copies exist, so a
 * failed allocation leaves the old pair whole.
 */
#include "config/ConfigEntry.h"

#include <cstdlib>
#include <cstring>

namespace config {

ConfigEntry::~ConfigEntry() {
    std::free(key_);
    std::free(value_);
}

bool ConfigEntry::assign(const char* key, const char* value) {
    char* keyCopy = strdup(key ? key : "");
    char* valueCopy = strdup(value ? value : "");
    if (!keyCopy || !valueCopy) {
        std::free(keyCopy);
        std::free(valueCopy);
        return false;
    }
    std::free(key_);
    std::free(value_);
    key_ = keyCopy;
    value_ = valueCopy;
    return true;
}

bool ConfigEntry::setValue(const char* value) {
    if (!value) value = "";
    if (std::strcmp(this->value(), value) == 0) return true;
    // Copying before freeing also lets value point into the text being replaced.
    char* copy = strdup(value);
    if (!copy) return false;
    std::free(value_);
    value_ = copy;
    return true;
}

} // namespace config
