/*
 * Compares program names by their ending and lists the spellings under which a program is looked
 * for.
 */
#include "platform/dos/ProgramName.h"

#include "platform/dos/ShortName.h"

namespace dosfs {

// Only name is folded, so program must be given in upper case. "C:\DOS\command.com" matches
// COMMAND.COM because '\' stands before the last 11 characters; "XCOMMAND.COM" does not, because
// 'X' stands there.
static bool namesProgram(std::string_view name, std::string_view program) {
    if (name.size() < program.size()) return false;
    if (upperAscii(name.substr(name.size() - program.size())) != program) return false;
    if (name.size() == program.size()) return true;
    char before = name[name.size() - program.size() - 1];
    return before == '\\' || before == '/' || before == ':';
}

bool isCommandInterpreter(std::string_view name) { return namesProgram(name, "COMMAND.COM"); }

bool isPager(std::string_view name) { return namesProgram(name, "GLANCE.COM"); }

bool hasDirectoryPart(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

static std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The order is the order of preference, and a spelling already listed is left out. With
// lowerCaseToo, "EDIT" gives EDIT, edit, EDIT.COM, edit.com, EDIT.EXE, edit.exe; "edit" gives
// edit, edit.COM, edit.com, edit.EXE, edit.exe.
std::vector<std::string> programNameCandidates(std::string_view name, bool lowerCaseToo) {
    std::vector<std::string> candidates;
    auto add = [&](std::string candidate) {
        for (const auto& existing : candidates)
            if (existing == candidate) return;
        candidates.push_back(std::move(candidate));
    };
    add(std::string(name));
    if (lowerCaseToo) add(lowerAscii(name));
    size_t dot = name.rfind('.');
    // A dot in the first position does not count as the start of an extension.
    bool hasExtension = dot != std::string_view::npos && dot > 0;
    if (hasExtension || name.empty()) return candidates;
    for (std::string_view extension : {std::string_view(".COM"), std::string_view(".EXE")}) {
        add(std::string(name) + std::string(extension));
        if (lowerCaseToo) add(lowerAscii(name) + lowerAscii(extension));
    }
    return candidates;
}

} // namespace dosfs
