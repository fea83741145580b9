#pragma once
// What the end of a run says about the directories its build passed over
// because their DOS paths were too long or they couldn't be read, and the
// entries whose attributes couldn't be read, and the links to files that
// were not recorded (DUPES.LOG lists each, with the
// rest of what the walk passed over).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DosServices.h"

namespace app {

struct PassedOverSummary {
    uint32_t tooDeep = 0;
    uint32_t unreadable = 0;
    std::string logFile; // the host path of DUPES.LOG; empty when the build wrote none
    // The host directory holding every too-deep one, when a drive of its
    // own would shorten their paths; else empty.
    std::string ownDrive;
    uint32_t unreadEntries = 0; // files or directories whose attributes couldn't be read
    uint32_t links = 0;         // symbolic links to files (or to nothing), never recorded
};

// The counts of a walk's report, and the directory that would take a drive
// of its own; logFile as given.
PassedOverSummary summarisePassedOver(const dos::WalkReport& report, const std::string& logFile);

// The deepest host directory that holds every one of the paths (each an
// absolute host path of a directory, none the root); empty for none.
std::string commonParentDirectory(const std::vector<std::string>& paths);

} // namespace app
