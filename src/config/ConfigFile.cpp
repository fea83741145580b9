/*
 * Holds the settings that addDefault creates and readFile may change. Defaults have to be added
 * first, because a line of the file only alters an entry that findEntry already finds; other keys
 * are ignored. Lines pass from TextLineReader through parseConfigLine to setValue, so the last
 * line for a repeated key wins.
 */
#include "config/ConfigFile.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

#include "config/ConfigLine.h"
#include "config/TextLineReader.h"
#include "fileio/PathBesideProgram.h"

namespace config {

ConfigFile::~ConfigFile() { std::free(fileName_); }

void ConfigFile::setFileName(const char* name) {
    std::free(fileName_);
    fileName_ = name ? strdup(name) : nullptr;
}

int ConfigFile::addDefault(const char* key, const char* value) {
    ConfigEntry* entry = new (std::nothrow) ConfigEntry;
    if (!entry) return 1;
    // append takes ownership only when it returns 0, so after either failure the entry still
    // belongs here and is deleted.
    if (!entry->assign(key, value) || entries_.append(entry) != 0) {
        delete entry;
        return 1;
    }
    return 0;
}

int ConfigFile::readFile(const char* programPath) {
    if (!fileName_) return 1;
    fileio::DiskFile file(fileName_);
    if (!file.open("rb")) {
        if (std::strchr(fileName_, '\\')) return 1;
        // DiskFile copies the name, so the temporary path may end with this statement.
        file.setName(fileio::pathBesideProgram(programPath, fileName_).c_str());
        if (!file.open("rb")) return 1;
    }
    readFrom_ = file.name();
    readLines(file);
    file.close();
    return 0;
}

void ConfigFile::readLines(fileio::DiskFile& file) {
    TextLineReader reader(file);
    char line[TextLineReader::LineSize];
    // A blank line still counts its line feed, so a length of 0 can only mean the end of the text.
    while (reader.readLine(line) > 0) {
        ConfigLine setting = parseConfigLine(line);
        if (!setting.isSetting) continue;
        if (ConfigEntry* entry = findEntry(setting.key.c_str())) entry->setValue(setting.value.c_str());
    }
}

ConfigEntry* ConfigFile::findEntry(const char* key) {
    if (!key) return nullptr;
    for (int16_t position = 0; position < entries_.count(); ++position) {
        ConfigEntry* entry = entries_.entryAt(position);
        if (strcasecmp(entry->key(), key) == 0) return entry;
    }
    return nullptr;
}

char* ConfigFile::getValue(const char* key, char* buffer, size_t bufferSize) {
    ConfigEntry* entry = findEntry(key);
    if (!entry || !buffer) return nullptr;
    if (bufferSize == 0) return buffer;
    size_t length = std::strlen(entry->value());
    // One byte is kept for the terminator: with a bufferSize of 4, "12345" becomes "123".
    if (length > bufferSize - 1) length = bufferSize - 1;
    std::memcpy(buffer, entry->value(), length);
    buffer[length] = '\0';
    return buffer;
}

} // namespace config
