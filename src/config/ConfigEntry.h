#pragma once

namespace config {

// One setting: a key and its value, each an own copy.

class ConfigEntry {
public:
    ConfigEntry() = default;
    ~ConfigEntry();
    ConfigEntry(const ConfigEntry&) = delete;
    ConfigEntry& operator=(const ConfigEntry&) = delete;

    // Copies both texts; false when memory for either can't be had.
    bool assign(const char* key, const char* value);
    // Replaces the value as a whole unless it is already exactly that text;
    // false (the old value kept) when memory for the copy can't be had.
    bool setValue(const char* value);

    const char* key() const { return key_ ? key_ : ""; }
    const char* value() const { return value_ ? value_ : ""; }

private:
    char* key_ = nullptr;
    char* value_ = nullptr;
};

} // namespace config
