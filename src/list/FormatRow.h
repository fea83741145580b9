#pragma once
// The text of one list row: name, date, time and size in 44 columns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/TableRecord.h"

namespace list {

// Writes the row of the record into buffer (cut to bufferSize - 1
// characters and always terminated); shownName, when given, in place of its
// 8.3 name.
void formatRow(const tables::TableRecord& record, char* buffer, size_t bufferSize, const char* shownName = nullptr);

// A size as the 10 columns of a row show it: in bytes while it fits, larger
// ones in whole MiB, rounded down, with "M".
std::string sizeColumn(uint64_t size);

// A name as the 12 columns of a row show it (code page 437 text, a byte a
// column): a longer one cut, with "»" (AFh) as its last column.
std::string nameColumn(std::string_view shownName);

} // namespace list
