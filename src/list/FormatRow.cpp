#include "list/FormatRow.h"

#include <cstdio>

std::string nameColumn(std::string_view shownName) {
    constexpr size_t Columns = 12;
    if (shownName.size() <= Columns) return std::string(shownName);
    return std::string(shownName.substr(0, Columns - 1)) + '\xAF';
}

void formatRow(const FileEntry& entry, char* buffer, size_t bufferSize, const char* shownName) {
    if (!buffer || bufferSize == 0) return;
    const unsigned date = entry.info.date;
    const unsigned time = entry.info.time;
    const int month = static_cast<int>(date >> 5 & 0x0F);
    const int day = static_cast<int>(date & 0x1F);
    const int year = static_cast<int>(((date >> 9) + 80) % 100);
    const int hours = static_cast<int>(time >> 11);
    const int minutes = static_cast<int>(time >> 5 & 0x3F);
    const int seconds = static_cast<int>((time & 0x1F) * 2);
    // The size is never negative: all 32 bits count.
    std::snprintf(buffer, bufferSize, "%-12.12s  %02d/%02d/%02d  %02d:%02d:%02d  %10lu", shownName ? shownName : entry.index.name, month, day,
                  year, hours, minutes, seconds, static_cast<unsigned long>(entry.info.size));
}
