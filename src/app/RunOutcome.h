#pragma once
// How a run of the program ended: the one place that turns it into the exit
// status and the line the run leaves on standard error.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/PassedOverSummary.h"
#include "builder/BuildOutcome.h"
#include "list/TableListing.h"
#include "platform/DosServices.h"
#include "platform/PlatformStop.h"
#include "tables/TablesLock.h"

namespace app {

struct RunOutcome {
    enum class End {
        Esc,         // the user left the list
        Usage,       // the usage text was shown
        NoTerminal,  // the screen can't be shown: nothing was built or written
        BuildEnded,  // a build ended the run, at start-up or at F9
        // The platform's ends, from machine::PlatformStop.
        VersionShown,
        SettingRefused,   // a platform variable, an option or a host path argument
        ScreenFileFailed, // TWINHUNT_SCREEN can't be written
        KeysRanOut,       // a key wanted after the last of TWINHUNT_KEYS
        Listed,      // --list: the tables as text, or why not
        ListMisused, // --list with other words
        TablesNotRead, // the tables' lock kept a start or F9 from reading them
    };
    End end = End::Esc;
    // With BuildEnded: how that build went and what it was about.
    builder::BuildOutcome build = builder::BuildOutcome::Built;
    bool tablesKept = false;    // a pair of tables is there after it
    std::vector<std::string> searched; // the directories searched, as the lines name them
    std::vector<std::string> missing;  // the items that named no directory
    uint32_t fileLimit = 0;     // the most files a build may record
    std::string programDirectory; // where the tables and temporary files live
    std::string terminalProblem;  // with NoTerminal: why
    // The host path of the settings file to edit: the one the run read,
    // else the one in the program's directory.
    std::string settingsFile;
    // A MaxFiles value of that file that can't be used, as written.
    std::optional<std::string> unusableMaxFiles;
    // What the run's last build passed over that the user may want back.
    PassedOverSummary passedOver;
    std::string complaint;        // with the platform's other ends: what it says
    list::ListingResult listing = list::ListingResult::Listed; // with Listed
    tables::TablesLock::Outcome tablesLock = tables::TablesLock::Outcome::Held; // with TablesNotRead
    std::string tablesDirectory;  // with Listed and TablesNotRead: the host directory of the tables
    bool longPaths = false; // LongPaths was on: its builds walked DOS paths of up to 243 characters
    // A rebuild the user said Y to at start-up that left the old tables
    // shown: how it went (failed, too many files, stopped).
    std::optional<builder::BuildOutcome> failedRebuild;
    // Files of removals that are not back under their own names.
    std::vector<dos::RelocatedFile> relocated;
};

// The run the platform ended, detail being what it says of it.
RunOutcome platformStopped(machine::PlatformStop stop, const std::string& detail);

// 0 Esc, usage and version; 1 no terminal; 2 a platform setting refused,
// the screen file unwritable or --list misused; 3 the keys ran out; 4 no
// duplicates, or no tables to list; 5 a failed build, or tables that can't be
// read; 6 a build stopped by a key; 7 a listing that can't be written; 141
// (as SIGPIPE ends a program) a listing whose reader went away.
int exitStatusOf(const RunOutcome& outcome);
// The line for standard error, its line feed included; empty for none.
std::string endLineOf(const RunOutcome& outcome);
// The lines that come before it whatever the end, Esc included: the
// directories the build passed over, a rebuild at start-up that failed,
// files put back under another name, files left under a hidden name, then a
// MaxFiles value that can't be used; each with its line feed, empty for
// none.
std::string noticesOf(const RunOutcome& outcome);
// Both, for the platform's ends.
machine::StopReport reportPlatformStop(machine::PlatformStop stop, const std::string& detail);

} // namespace app
