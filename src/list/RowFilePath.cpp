/*
 * Joins a directory and the name column of a row's text into one path; a null part counts as
 * empty, and no separator is added, so the directory must bring its own backslash.
 */
#include "list/RowFilePath.h"

#include <cstring>

namespace list {

namespace {
constexpr size_t NameColumns = 12;
}

void rowFilePath(const char* directory, const char* rowText, char* buffer, size_t bufferSize) {
    if (!buffer || bufferSize == 0) return;
    buffer[0] = '\0';
    size_t length = directory ? strnlen(directory, bufferSize - 1) : 0;
    if (length) std::memcpy(buffer, directory, length);
    size_t name = rowText ? strnlen(rowText, NameColumns) : 0;
    while (name > 0 && rowText[name - 1] == ' ') --name;
    if (name > bufferSize - 1 - length) name = bufferSize - 1 - length;
    if (name) std::memcpy(buffer + length, rowText, name);
    buffer[length + name] = '\0';
}

} // namespace list
