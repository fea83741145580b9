#include "config/MaxFilesValue.h"

namespace config {

std::optional<uint32_t> parseMaxFiles(const char* text) {
    if (text == nullptr) return std::nullopt;
    uint64_t value = 0;
    int digits = 0;        // in the whole text, so that overflow can't happen
    int groupDigits = 0;   // since the last comma, or since the start
    bool grouped = false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > 9) return std::nullopt;
            ++groupDigits;
            value = value * 10 + static_cast<uint64_t>(*p - '0');
        } else if (*p == ',') {
            // The first group holds one to three digits, every later one three.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3)) return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || (grouped && groupDigits != 3)) return std::nullopt;
    if (value < DefaultMaxFiles || value > HighestMaxFiles) return std::nullopt;
    return static_cast<uint32_t>(value);
}

} // namespace config
