/*
 * Builds the fixed-width text of a list row. formatRow unpacks the record's DOS date and time
 * words, pads or cuts the name to 12 columns and takes the size from sizeColumn. It cuts without a
 * mark, so a long name that should show one has to pass through nameColumn first.
 */
#include "list/FormatRow.h"

#include <algorithm>
#include <cstdio>

namespace list {

std::string nameColumn(std::string_view shownName) {
    constexpr size_t Columns = 12;
    if (shownName.size() <= Columns) return std::string(shownName);
    return std::string(shownName.substr(0, Columns - 1)) + '\xAF';
}

std::string sizeColumn(uint64_t size) {
    constexpr uint64_t LargestShown = 9'999'999'999;
    char text[24];
    // 10,000,000,000 bytes is the first size shown in MiB: shifted by 20 bits it gives 9536,
    // padded to nine columns before the M.
    if (size <= LargestShown) std::snprintf(text, sizeof text, "%10llu", static_cast<unsigned long long>(size));
    else std::snprintf(text, sizeof text, "%9lluM", static_cast<unsigned long long>(size >> 20));
    return text;
}

void formatRow(const tables::TableRecord& record, char* buffer, size_t bufferSize, const char* shownName) {
    if (!buffer || bufferSize == 0) return;
    const unsigned date = record.date;
    const unsigned time = record.time;
    const int month = static_cast<int>(date >> 5 & 0x0F);
    const int day = static_cast<int>(date & 0x1F);
    // The stored year counts from 1980: 44 gives 124, shown as 24.
    const int year = static_cast<int>(((date >> 9) + 80) % 100);
    const int hours = static_cast<int>(time >> 11);
    const int minutes = static_cast<int>(time >> 5 & 0x3F);
    const int seconds = static_cast<int>((time & 0x1F) * 2);
    const std::string_view name = shownName ? std::string_view(shownName) : record.name;
    // The size is never negative: all its bits count.
    std::snprintf(buffer, bufferSize, "%-12.*s  %02d/%02d/%02d  %02d:%02d:%02d  %s",
                  static_cast<int>(std::min<size_t>(name.size(), 12)), name.data(), month, day, year, hours, minutes,
                  seconds, sizeColumn(record.size).c_str());
}

} // namespace list
