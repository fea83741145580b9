#include "config/MaxFilesValue.h"

uint32_t maxFilesValue(const char* text) {
    if (text == nullptr) return DefaultMaxFiles;
    uint64_t value = 0;
    int digits = 0;        // in the whole text, so that overflow can't happen
    int groupDigits = 0;   // since the last comma, or since the start
    bool grouped = false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > 9) return DefaultMaxFiles;
            ++groupDigits;
            value = value * 10 + static_cast<uint64_t>(*p - '0');
        } else if (*p == ',') {
            // The first group holds one to three digits, every later one three.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3)) return DefaultMaxFiles;
            grouped = true;
            groupDigits = 0;
        } else {
            return DefaultMaxFiles;
        }
    }
    if (digits == 0 || (grouped && groupDigits != 3)) return DefaultMaxFiles;
    if (value < DefaultMaxFiles || value > HighestMaxFiles) return DefaultMaxFiles;
    return static_cast<uint32_t>(value);
}
