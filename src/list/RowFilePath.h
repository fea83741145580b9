#pragma once
// The full path of a row's file: its directory followed by its 8.3 name (as
// a row's name column holds it, without the spaces that pad it).
#include <cstddef>

namespace list {

// Writes directory + name into buffer, cut to bufferSize - 1 characters.
void rowFilePath(const char* directory, const char* rowText, char* buffer, size_t bufferSize);

} // namespace list
