#pragma once
// The text of one list row: name, date, time and size in 44 columns.
#include <cstddef>

#include "tables/TableRecords.h"

// Writes the row of the entry into buffer (cut to bufferSize - 1 characters
// and always terminated).
void formatRow(const FileEntry& entry, char* buffer, size_t bufferSize);
