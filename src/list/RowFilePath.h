#pragma once
// The full path of a row's file: its directory followed by the name column
// of its row text without the spaces that pad it.
#include <cstddef>

// Writes directory + name into buffer, cut to bufferSize - 1 characters.
void rowFilePath(const char* directory, const char* rowText, char* buffer, size_t bufferSize);
