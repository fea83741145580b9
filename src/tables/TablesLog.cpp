/*
 * Turns the text of DUPES.LOG back into search directories, their identities and reference
 * directories. readTablesLog loads the whole file and parseTablesLog walks it line by line,
 * choosing a parser by the label a line starts with. Host paths go through unescapedText, DOS
 * forms are taken as they stand. A failed read gives an empty TablesLog, just as a missing log
 * does.
 */
#include "tables/TablesLog.h"

#include <charconv>

#include "fileio/DiskFile.h"
#include "fileio/PathBesideProgram.h"

namespace tables {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool parseNumber(std::string_view text, uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "12a" or a trailing space.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// "2049 131074"
bool parseIdentity(std::string_view text, dos::EntryIdentity& identity) {
    const size_t space = text.find(' ');
    // The device may already be set when the inode fails to parse, so identity counts only where
    // identityKnown is true.
    return space != std::string_view::npos && parseNumber(text.substr(0, space), identity.device) &&
           parseNumber(text.substr(space + 1), identity.inode);
}

// "C:\TREE (/home/me/tree)": a DOS form holds no space; the host path, in
// brackets, may.
bool parseDirectoryLine(std::string_view rest, TablesLog::SearchDirectory& directory) {
    const size_t open = rest.find(" (");
    if (open == std::string_view::npos || open == 0 || !rest.ends_with(')')) return false;
    directory.dosForm = std::string(rest.substr(0, open));
    // For "C:\TREE (/home/me/tree)" open is 7 and the size 23, so 13 characters are taken from
    // position 9. The closing bracket checked above keeps the length from going below zero.
    directory.hostPath = unescapedText(rest.substr(open + 2, rest.size() - open - 3));
    return true;
}

} // namespace

std::string unescapedText(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char kind = text[i + 1];
        if (kind == 'n' || kind == 't' || kind == '\\') {
            bytes += kind == 'n' ? '\n' : kind == 't' ? '\t' : '\\';
            ++i;
        } else if (kind == 'x' && i + 3 < text.size() && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
            bytes += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 3;
        } else {
            // An unknown or cut-off escape keeps its backslash, and the next character is handled
            // on its own turn: "\q" stays "\q".
            bytes += text[i];
        }
    }
    return bytes;
}

TablesLog parseTablesLog(std::string_view text) {
    TablesLog log;
    // The identity line belongs to the directory line just before it.
    bool identityMayFollow = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The flag lasts for one line only. A malformed directory line leaves it false, so an
        // identity after it is not given to an earlier directory, and back() below always has an
        // element.
        const bool afterDirectory = identityMayFollow;
        identityMayFollow = false;
        TablesLog::SearchDirectory directory;
        if (line.starts_with(SearchDirectoryLabel)) {
            if (!parseDirectoryLine(line.substr(SearchDirectoryLabel.size()), directory)) continue;
            log.searchDirectories.push_back(std::move(directory));
            identityMayFollow = true;
        } else if (line.starts_with(ReferenceDirectoryLabel)) {
            if (parseDirectoryLine(line.substr(ReferenceDirectoryLabel.size()), directory))
                log.referenceDirectories.push_back(std::move(directory.dosForm));
        } else if (afterDirectory && line.starts_with(SearchIdentityLabel)) {
            TablesLog::SearchDirectory& directory = log.searchDirectories.back();
            directory.identityKnown = parseIdentity(line.substr(SearchIdentityLabel.size()), directory.identity);
        }
    }
    return log;
}

TablesLog readTablesLog(const char* programPath) {
    fileio::DiskFile file(fileio::pathBesideProgram(programPath, "DUPES.LOG").c_str());
    if (!file.open("rb")) return {};
    std::string text(file.size(), '\0');
    if (!file.readFromStart(static_cast<uint32_t>(text.size()), text.data())) return {};
    file.close();
    return parseTablesLog(text);
}

} // namespace tables
