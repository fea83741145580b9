/*
 * Turns a semicolon-separated list into drive mappings, checking the form of each directory but
 * not that it exists. The first bad item ends the parse, and mappings taken before it stay in the
 * vector, so the vector counts only when the returned text is empty.
 */
#include "platform/dos/DriveSetting.h"

namespace dosfs {

std::string parseDriveSetting(const std::string& text, std::vector<DriveMapping>& mappings) {
    mappings.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        // Moved on before the item is examined, so the continue below can't repeat an empty one.
        // After the last item start is size + 1, which ends the loop.
        start = end + 1;
        if (item.empty()) continue;
        char letter = item[0];
        bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
        if (item.size() < 2 || !isLetter || item[1] != '=')
            return "TWINHUNT_DRIVES: '" + item + "' is not LETTER=DIRECTORY";
        DriveMapping mapping;
        // Setting bit 0x20 folds upper case to lower: 'C' (0x43) becomes 'c' (0x63), drive 2.
        mapping.drive = (letter | 0x20) - 'a';
        mapping.hostDirectory = item.substr(2);
        if (mapping.hostDirectory.empty() || mapping.hostDirectory[0] != '/')
            return "TWINHUNT_DRIVES: '" + mapping.hostDirectory + "' is not an absolute directory";
        for (const auto& earlier : mappings)
            if (earlier.drive == mapping.drive)
                return std::string("TWINHUNT_DRIVES: drive ") + static_cast<char>('A' + mapping.drive) +
                       " is given twice";
        mappings.push_back(std::move(mapping));
    }
    if (mappings.empty()) return "TWINHUNT_DRIVES: '" + text + "' maps no drive";
    return {};
}

} // namespace dosfs
