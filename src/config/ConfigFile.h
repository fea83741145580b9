#pragma once
// The program's settings as key and value texts, filled with defaults and
// then changed by the settings file, which is read once and never written.
#include <cstddef>
#include <string>

#include "config/ConfigEntry.h"
#include "config/EntryList.h"
#include "fileio/DiskFile.h"

namespace config {

class ConfigFile {
public:
    ConfigFile() = default;
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    void setFileName(const char* name);
    const char* fileName() const { return fileName_ ? fileName_ : ""; }
    // Appends a setting without looking for one of the same key: 0, or 1
    // when memory for it can't be had.
    int addDefault(const char* key, const char* value);
    // Reads the file from the current directory, else (for a name without a
    // backslash) from the program's directory: 0, or 1 when neither opens.
    int readFile(const char* programPath);
    // The DOS path of the file readFile read; empty when it read none.
    const std::string& readFrom() const { return readFrom_; }
    // The first setting whose key equals key, letter case ignored; or null.
    ConfigEntry* findEntry(const char* key);
    // The value of key copied into buffer, cut to bufferSize - 1 characters;
    // buffer, or null (buffer untouched) when no setting has the key.
    char* getValue(const char* key, char* buffer, size_t bufferSize);

private:
    void readLines(fileio::DiskFile& file);

    char* fileName_ = nullptr;
    std::string readFrom_;
    EntryList entries_;
};

} // namespace config
