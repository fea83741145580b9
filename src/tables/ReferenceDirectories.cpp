#include "tables/ReferenceDirectories.h"

#include "fileio/DiskFile.h"
#include "fileio/PathBesideProgram.h"

std::vector<std::string> referenceDirectoriesInLog(std::string_view logText) {
    std::vector<std::string> references;
    const std::string_view prefix = ReferenceLogPrefix;
    for (size_t at = 0; at < logText.size();) {
        size_t end = logText.find('\n', at);
        if (end == std::string_view::npos) end = logText.size();
        std::string_view line = logText.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, prefix.size()) != prefix) continue;
        line.remove_prefix(prefix.size());
        // A DOS path holds no blank; the host path follows in brackets.
        const size_t blank = line.find(' ');
        if (blank != std::string_view::npos) line = line.substr(0, blank);
        if (!line.empty()) references.emplace_back(line);
    }
    return references;
}

std::vector<std::string> referenceDirectoriesOfTables(const char* programPath) {
    DiskFile log(pathBesideProgram(programPath, "DUPES.LOG").c_str());
    if (!log.open("rb")) return {};
    std::string text;
    char piece[0x4000];
    for (uint16_t got; (got = log.read(sizeof piece, piece)) > 0;) text.append(piece, got);
    return referenceDirectoriesInLog(text);
}

bool liesInReference(std::string_view directory, const std::vector<std::string>& references) {
    for (const std::string& reference : references) {
        if (reference.empty() || directory.substr(0, reference.size()) != reference) continue;
        // C:\KEEP holds C:\KEEP\ and C:\KEEP\OLD\, not C:\KEEPER\.
        if (reference.back() == '\\' || directory.size() == reference.size() || directory[reference.size()] == '\\')
            return true;
    }
    return false;
}
