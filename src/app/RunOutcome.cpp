#include "app/RunOutcome.h"

#include <algorithm>

#include "config/ThousandsText.h"
#include "platform/EscapedText.h"

namespace {

// An item with a control character in it (from TWINHUNT.INI or the command
// line) is written escaped, so that the line stays one line and can't drive
// the terminal; any other keeps its DOS path as it is.
std::string shown(const std::string& item) {
    const bool control =
        std::any_of(item.begin(), item.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return control ? platform::escapeControls(item) : item;
}

std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + shown(item);
    return text;
}

std::string causeOf(const RunOutcome& outcome) {
    switch (outcome.build) {
    case BuildOutcome::NoDuplicates:
        return outcome.searched.empty() ? "no duplicates found: no search directory was found"
                                        : "no duplicates found in " + listed(outcome.searched);
    case BuildOutcome::Stopped: return "search stopped by a key";
    case BuildOutcome::TooManyFiles:
        return "Too many files: " + withThousands(outcome.fileLimit) +
               " at most (MaxFiles in TWINHUNT.INI raises it)";
    case BuildOutcome::CantWriteTempFiles:
        return "can't write the temporary files in " + outcome.programDirectory;
    case BuildOutcome::LockHeld:
        return "can't create the temporary files: another build is running in " + outcome.programDirectory;
    case BuildOutcome::CantWriteTables: return "can't write the new tables in " + outcome.programDirectory;
    case BuildOutcome::OutOfMemory: return "not enough memory to sort the files found";
    case BuildOutcome::Built: break;
    }
    return "the build ended";
}

} // namespace

int exitStatusOf(const RunOutcome& outcome) {
    switch (outcome.end) {
    case RunOutcome::End::Esc:
    case RunOutcome::End::Usage: return 0;
    case RunOutcome::End::NoTerminal: return 1;
    case RunOutcome::End::Listed: return outcome.listStatus;
    case RunOutcome::End::BuildEnded: break;
    }
    switch (outcome.build) {
    case BuildOutcome::NoDuplicates: return 4;
    case BuildOutcome::Stopped: return 6;
    default: return 5;
    }
}

std::string endLineOf(const RunOutcome& outcome) {
    switch (outcome.end) {
    case RunOutcome::End::Esc:
    case RunOutcome::End::Usage: return "";
    case RunOutcome::End::NoTerminal: return "twinhunt: " + outcome.terminalProblem + "\n";
    case RunOutcome::End::Listed: return outcome.listProblem.empty() ? "" : "twinhunt: " + shown(outcome.listProblem) + "\n";
    case RunOutcome::End::BuildEnded: break;
    }
    std::string line = "twinhunt: " + causeOf(outcome);
    // Without tables the run has nothing to show: a misspelt directory is
    // the likeliest reason.
    if (!outcome.tablesKept && !outcome.missing.empty()) line += "; not found: " + listed(outcome.missing);
    line += outcome.tablesKept ? "; the old tables are kept" : "; no tables were written";
    return line + "\n";
}
