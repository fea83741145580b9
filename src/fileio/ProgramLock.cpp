/*
 * Locks the program's directory on construction, keeps the returned status for the two queries and
 * gives the handle back on destruction.
 */
#include "fileio/ProgramLock.h"

#include "fileio/PathBesideProgram.h"
#include "platform/DosServices.h"

namespace fileio {

ProgramLock::ProgramLock(const char* programPath)
    : status_(dos::lockDirectory(pathBesideProgram(programPath, "").c_str(), handle_)) {}

ProgramLock::~ProgramLock() { dos::unlockDirectory(handle_); }

bool ProgramLock::heldElsewhere() const { return status_ == dos::ErrorLockViolation; }

} // namespace fileio
