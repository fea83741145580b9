/*
 * Turns the facts gathered in a RunOutcome into what the shell sees: an exit status, a closing
 * line and any notices before it. The kind of end is looked at first; just an end by a build goes
 * on to the build's own result. The functions here read the outcome and change nothing in it, so
 * it must be filled in before they are called, and mainRoutine does so, adding the relocated files
 * last. A stop by the platform takes a shorter way, through an outcome made on the spot, and so
 * gets the same statuses and wording.
 */
#include "app/RunOutcome.h"

#include <algorithm>
#include <vector>

#include "config/MaxFilesValue.h"
#include "config/ThousandsText.h"
#include "platform/EscapedText.h"

namespace app {

namespace {

// What the "Too many files" line proposes to a build under it.
constexpr uint32_t SuggestedMaxFiles = 1000000;

// An item with a control character in it (from TWINHUNT.INI or the command
// line) is written escaped, so that the line stays one line and can't drive
// the terminal; any other keeps its DOS path as it is.
std::string shown(const std::string& item) { return platform::escapedIfControls(item); }

// Each item is escaped on its own before joining; an empty list gives an empty text, so callers
// test for that first.
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + shown(item);
    return text;
}

// Why a build went as it did; the run's facts fill in the details.
std::string causeOf(const RunOutcome& outcome, builder::BuildOutcome build) {
    switch (build) {
    case builder::BuildOutcome::NoDuplicates:
        return outcome.searched.empty() ? "no duplicates found: no search directory was found"
                                        : "no duplicates found in " + listed(outcome.searched);
    case builder::BuildOutcome::Stopped: return "search stopped by a key";
    // The braces give limit a scope of its own, as the later case labels may not jump past its
    // initialisation.
    case builder::BuildOutcome::TooManyFiles: {
        const std::string limit = "Too many files: " + config::withThousands(outcome.fileLimit) + " at most";
        // At the highest value there is no larger one to propose, so the advice to raise the
        // setting is left out.
        if (outcome.fileLimit >= config::HighestMaxFiles) return limit + ", the most MaxFiles allows";
        // A limit of 500,000 proposes 1,000,000; one of 2,000,000 proposes ten times that, or
        // HighestMaxFiles if that is less. The product is taken in 64 bits because ten times a
        // large 32-bit limit would wrap round before the cap is applied.
        const uint32_t raised = outcome.fileLimit < SuggestedMaxFiles
                                    ? SuggestedMaxFiles
                                    : static_cast<uint32_t>(std::min<uint64_t>(outcome.fileLimit * uint64_t{10}, config::HighestMaxFiles));
        return limit + " (put MaxFiles=" + config::withThousands(raised) + " in " + shown(outcome.settingsFile) + ")";
    }
    case builder::BuildOutcome::CantWriteTempFiles:
        return "can't write the temporary files in " + outcome.programDirectory;
    case builder::BuildOutcome::LockHeld:
        return "can't create the temporary files: another build is running in " + outcome.programDirectory;
    case builder::BuildOutcome::CantWriteTables: return "can't write the new tables in " + outcome.programDirectory;
    case builder::BuildOutcome::OutOfMemory: return "not enough memory to sort the files found";
    case builder::BuildOutcome::Built: break;
    }
    // Reached for Built, which has no cause to explain.
    return "the build ended";
}

// Why a start, F9 or --list did not read the tables, for the lock's sake.
std::string notALockFileLine(const std::string& directory) {
    return shown(directory) + "/DUPES.LCK is not a regular file that can be locked; the tables are never read "
                              "without it (remove it: the next run makes it anew)";
}

// The fate is the end of the sentence, since --list and the screen give up on a held lock with
// different words.
std::string lockHeldLine(const std::string& directory, const char* fate) {
    return "another program holds the tables in " + shown(directory) + " (DUPES.LCK); " + fate;
}

// An empty result means there is nothing to say: the list was written, or its reader closed the
// output. endLineOf then leaves out its prefix as well.
std::string listingEndLine(list::ListingResult listing, const std::string& directory) {
    switch (listing) {
    case list::ListingResult::NoTables: return "no tables in " + shown(directory) + " to list";
    case list::ListingResult::LockNotAFile: return notALockFileLine(directory);
    case list::ListingResult::LockHeld: return lockHeldLine(directory, "it did not let them go in 10 seconds");
    case list::ListingResult::CommitInterrupted:
        return "the new tables in " + shown(directory) +
               " were being put in place when that was interrupted; a start of twinhunt finishes it, then they can be listed";
    case list::ListingResult::TablesDamaged: return "can't read the tables in " + shown(directory) + " whole";
    case list::ListingResult::WriteFailed: return "can't write the list of the tables to standard output";
    case list::ListingResult::Listed:
    case list::ListingResult::OutputClosed: break;
    }
    return "";
}

// The numbers are a contract with scripts and are printed in the help text of LinuxHelp.cpp. The
// four results that map to 5 all mean that tables may exist but could not be read.
int listingStatus(list::ListingResult listing) {
    switch (listing) {
    case list::ListingResult::Listed: return 0;
    case list::ListingResult::NoTables: return 4;
    case list::ListingResult::LockNotAFile:
    case list::ListingResult::LockHeld:
    case list::ListingResult::CommitInterrupted:
    case list::ListingResult::TablesDamaged: return 5;
    case list::ListingResult::WriteFailed: return 7;
    case list::ListingResult::OutputClosed: break;
    }
    // As a closed pipe ends other tools (128 + SIGPIPE), quietly.
    return 141;
}

} // namespace

// Makes an outcome for a stop that comes from the platform rather than from the Application, so
// that exitStatusOf and endLineOf can serve both.
RunOutcome platformStopped(machine::PlatformStop stop, const std::string& detail) {
    using machine::PlatformStop;
    RunOutcome outcome;
    switch (stop) {
    case PlatformStop::VersionShown: outcome.end = RunOutcome::End::VersionShown; break;
    case PlatformStop::SettingRefused: outcome.end = RunOutcome::End::SettingRefused; break;
    case PlatformStop::NoTerminal: outcome.end = RunOutcome::End::NoTerminal; break;
    case PlatformStop::ScreenFileFailed: outcome.end = RunOutcome::End::ScreenFileFailed; break;
    case PlatformStop::KeysRanOut: outcome.end = RunOutcome::End::KeysRanOut; break;
    }
    // endLineOf reads terminalProblem for a missing terminal and complaint for the other stops it
    // reports, so the detail has to go into the matching field.
    if (stop == PlatformStop::NoTerminal) outcome.terminalProblem = detail;
    else outcome.complaint = detail;
    return outcome;
}

// The end decides the status alone in all cases but BuildEnded, which leaves the first switch and
// is told apart by the build's result below.
int exitStatusOf(const RunOutcome& outcome) {
    switch (outcome.end) {
    case RunOutcome::End::Esc:
    case RunOutcome::End::Usage:
    case RunOutcome::End::VersionShown: return 0;
    case RunOutcome::End::NoTerminal: return 1;
    case RunOutcome::End::Listed: return listingStatus(outcome.listing);
    case RunOutcome::End::SettingRefused:
    case RunOutcome::End::ScreenFileFailed:
    case RunOutcome::End::ListMisused: return 2;
    case RunOutcome::End::KeysRanOut: return 3;
    case RunOutcome::End::TablesNotRead: return 5;
    case RunOutcome::End::BuildEnded: break;
    }
    switch (outcome.build) {
    case builder::BuildOutcome::NoDuplicates: return 4;
    case builder::BuildOutcome::Stopped: return 6;
    // The remaining results, such as a full disk, a held lock or too many files, count as a failed
    // build.
    default: return 5;
    }
}

// The line comes with its prefix and newline, or is empty when the run ended as the user wanted;
// mainRoutine writes nothing if the notices are empty too.
std::string endLineOf(const RunOutcome& outcome) {
    switch (outcome.end) {
    case RunOutcome::End::Esc:
    case RunOutcome::End::Usage:
    case RunOutcome::End::VersionShown: return "";
    case RunOutcome::End::NoTerminal: return "twinhunt: " + outcome.terminalProblem + "\n";
    case RunOutcome::End::Listed: {
        const std::string line = listingEndLine(outcome.listing, outcome.tablesDirectory);
        return line.empty() ? "" : "twinhunt: " + line + "\n";
    }
    case RunOutcome::End::ListMisused: return "twinhunt: --list lists the tables of the last search and takes nothing else\n";
    // An outcome other than NotALockFile is worded as a held lock, so this end must be set just
    // when the lock refused the tables.
    case RunOutcome::End::TablesNotRead:
        return "twinhunt: " +
               (outcome.tablesLock == tables::TablesLock::Outcome::NotALockFile
                    ? notALockFileLine(outcome.tablesDirectory)
                    : lockHeldLine(outcome.tablesDirectory, "the run ended without them")) +
               "\n";
    case RunOutcome::End::SettingRefused:
    case RunOutcome::End::ScreenFileFailed:
    case RunOutcome::End::KeysRanOut: return "twinhunt: " + outcome.complaint + "\n";
    case RunOutcome::End::BuildEnded: break;
    }
    // The line grows from left to right: cause, missing directories, fate of the tables. For
    // example, "twinhunt: no duplicates found in C:\SRC; not found: C:\SCR; no tables were
    // written".
    std::string line = "twinhunt: " + causeOf(outcome, outcome.build);
    // Without tables the run has nothing to show: a misspelt directory is
    // the likeliest reason.
    if (!outcome.tablesKept && !outcome.missing.empty()) line += "; not found: " + listed(outcome.missing);
    line += outcome.tablesKept ? "; the old tables are kept" : "; no tables were written";
    return line + "\n";
}

namespace {

// The words carry their own spaces: a count of 1 with "that can't be read" gives "1 directory that
// can't be read".
std::string counted(uint32_t count, const char* what) {
    return config::withThousands(count) + (count == 1 ? " directory " : " directories ") + what;
}

// At least one of the four counts must be above zero, or the sentence would have nothing after
// "passed over"; noticesOf checks this before calling.
std::string passedOverLine(const RunOutcome& outcome) {
    const PassedOverSummary& passed = outcome.passedOver;
    std::vector<std::string> parts;
    if (passed.tooDeep != 0) parts.push_back(counted(passed.tooDeep, "too deep for a DOS path"));
    if (passed.unreadable != 0) parts.push_back(counted(passed.unreadable, "that can't be read"));
    if (passed.unreadEntries != 0)
        parts.push_back(config::withThousands(passed.unreadEntries) + (passed.unreadEntries == 1 ? " entry" : " entries") +
                        " whose attributes can't be read");
    if (passed.links != 0)
        parts.push_back(config::withThousands(passed.links) + (passed.links == 1 ? " symbolic link" : " symbolic links") +
                        ", never recorded as files");
    std::string line = "twinhunt: the search passed over ";
    // Three parts are joined as "a, b and c", two as "a and b". Testing for the first part before
    // the last keeps a single part free of "and".
    for (size_t i = 0; i < parts.size(); ++i)
        line += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    line += passed.logFile.empty() ? "; the build wrote no DUPES.LOG to list them"
                                   : "; " + shown(passed.logFile) + " lists them";
    // The setting first: it walks them where they are.
    if (passed.tooDeep != 0 && !outcome.longPaths)
        line += "; LongPaths=On in " + shown(outcome.settingsFile) + " walks DOS paths of up to 243 characters";
    // summarisePassedOver sets this just when there are too-deep directories, so "their paths" has
    // something to refer to.
    if (!passed.ownDrive.empty())
        line += "; a drive of its own for " + shown(passed.ownDrive) +
                " in TWINHUNT_DRIVES shortens their paths, as SUBST did";
    return line + "\n";
}

// One line for the files of one kind, each with where it lies now.
std::string relocatedLine(const std::vector<dos::RelocatedFile>& files, bool hidden) {
    std::string line;
    size_t count = 0;
    for (const dos::RelocatedFile& file : files) {
        // The caller asks once for each kind. The count covers matching files alone, so it places
        // the separators correctly even when the other kind comes first in the list.
        if (file.hidden != hidden) continue;
        line += (count++ == 0 ? "" : "; ") + shown(file.hostPath) + (hidden ? " lies as " : " is back as ") +
                shown(file.nowAt);
    }
    // With no file of this kind the result is empty, which lets noticesOf append it without a
    // test.
    if (count == 0) return {};
    return hidden ? "twinhunt: a removal couldn't move back what it had moved aside: " + line +
                        "; the next start of twinhunt tries again\n"
                  : "twinhunt: a removal cut short left files under other names, their own being taken: " + line +
                        "\n";
}

} // namespace

// Each notice is a whole line with its own newline, so they can be put together in any number, and
// the closing line can follow directly.
std::string noticesOf(const RunOutcome& outcome) {
    std::string notices;
    const PassedOverSummary& passed = outcome.passedOver;
    // These are the same four counts that passedOverLine writes out; a new kind has to be added in
    // both places to be seen.
    if (passed.tooDeep != 0 || passed.unreadable != 0 || passed.unreadEntries != 0 || passed.links != 0)
        notices += passedOverLine(outcome);
    // The result of the start-up rebuild is kept apart from outcome.build, because a later F9
    // overwrites that one.
    if (outcome.failedRebuild)
        notices += "twinhunt: the rebuild asked for at start-up did not replace the tables: " +
                   causeOf(outcome, *outcome.failedRebuild) + "; the old tables were shown\n";
    notices += relocatedLine(outcome.relocated, false);
    notices += relocatedLine(outcome.relocated, true);
    // The refused value is text as the user wrote it, so it is escaped before it is shown; the
    // range and the value used instead come from the same constants.
    if (outcome.unusableMaxFiles)
        notices += "twinhunt: " + shown(outcome.settingsFile) + ": MaxFiles=" +
                   platform::escapeControls(*outcome.unusableMaxFiles) + " can't be used (a whole number from " +
                   config::withThousands(config::DefaultMaxFiles) + " to " + config::withThousands(config::HighestMaxFiles) +
                   ", commas between thousands); " + config::withThousands(config::DefaultMaxFiles) + " is used instead\n";
    return notices;
}

// Status and line are taken from one outcome, so they can't disagree: KeysRanOut gives 3 and the
// detail after "twinhunt: ".
machine::StopReport reportPlatformStop(machine::PlatformStop stop, const std::string& detail) {
    const RunOutcome outcome = platformStopped(stop, detail);
    return {exitStatusOf(outcome), endLineOf(outcome)};
}

} // namespace app
