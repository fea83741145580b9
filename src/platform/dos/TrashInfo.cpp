/*
 * Makes the text and the entry names of a trash, and recognises them again later. The two sides
 * must change together: trashInfoNames searches for the very line trashInfoText writes, and
 * isTrashEntryName takes apart what trashEntryName joins, both splitting the name at
 * numberPosition.
 */
#include "platform/dos/TrashInfo.h"

#include <cstdio>

#include "platform/dos/HostPaths.h"

namespace dosfs {

std::string escapePathForUrl(std::string_view path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes of 0x80 and more. A space (0x20)
    // becomes %20.
    for (unsigned char c : path) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '~' || c == '/';
        if (keep) {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.push_back('%');
            escaped.push_back(Hex[c >> 4]);
            escaped.push_back(Hex[c & 15]);
        }
    }
    return escaped;
}

std::string trashInfoText(std::string_view absolutePath, std::time_t deletedAt) {
    std::tm local{};
    localtime_r(&deletedAt, &local);
    char date[80];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return "[Trash Info]\nPath=" + escapePathForUrl(absolutePath) + "\nDeletionDate=" + date + "\n";
}

bool trashInfoNames(std::string_view text, std::string_view absolutePath) {
    // The line breaks on both sides force a match of the whole path: /a/b isn't found in the entry
    // of /a/bc. A line break within a path is escaped to %0A and can't end the line early.
    const std::string line = "\nPath=" + escapePathForUrl(absolutePath) + "\n";
    return text.starts_with("[Trash Info]") && text.find(line) != std::string_view::npos;
}

bool isTrashEntryName(std::string_view entry, std::string_view name) {
    if (entry == name) return true;
    const size_t at = numberPosition(name);
    const std::string_view stem = name.substr(0, at), extension = name.substr(at);
    // The 2 stands for a dot and at least one digit, so number below is never empty.
    if (entry.size() < name.size() + 2 || !entry.starts_with(stem) || !entry.ends_with(extension) ||
        entry[stem.size()] != '.')
        return false;
    // For name "a.txt" split before ".txt" and entry "a.12.txt", this takes 8 - 5 - 1 = 2
    // characters after "a.": "12".
    const std::string_view number = entry.substr(stem.size() + 1, entry.size() - name.size() - 1);
    return number[0] != '0' && number.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string trashEntryName(std::string_view name, unsigned attempt) {
    if (attempt <= 1) return std::string(name);
    const size_t dot = numberPosition(name);
    return std::string(name.substr(0, dot)) + "." + std::to_string(attempt) + std::string(name.substr(dot));
}

} // namespace dosfs
