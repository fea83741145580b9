#pragma once
// How a run of the program ended: the one place that turns it into the exit
// status and the line the run leaves on standard error.
#include <cstdint>
#include <string>
#include <vector>

#include "builder/BuildOutcome.h"

struct RunOutcome {
    enum class End {
        Esc,         // the user left the list
        Usage,       // the usage text was shown
        NoTerminal,  // the screen can't be shown: nothing was built or written
        BuildEnded,  // a build ended the run, at start-up or at F9
        Listed,      // --list: the tables as text, or why not
    };
    End end = End::Esc;
    // With BuildEnded: how that build went and what it was about.
    BuildOutcome build = BuildOutcome::Built;
    bool tablesKept = false;    // a pair of tables is there after it
    std::vector<std::string> searched; // the directories searched
    std::vector<std::string> missing;  // the items that named no directory
    uint32_t fileLimit = 0;     // the most files a build may record
    std::string programDirectory; // where the tables and temporary files live
    std::string terminalProblem;  // with NoTerminal: why
    int listStatus = 0;           // with Listed: its status
    std::string listProblem;      // with Listed: what went wrong, or empty
};

// 0 Esc and usage, 1 no terminal, 4 no duplicates, 5 a failed build, 6 a
// build stopped by a key; a listing's own status.
int exitStatusOf(const RunOutcome& outcome);
// The line for standard error, its line feed included; empty for none.
std::string endLineOf(const RunOutcome& outcome);
