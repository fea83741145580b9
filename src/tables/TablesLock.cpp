/*
 * Ties a lock on DUPES.LCK to an object's lifetime, exclusive for Renaming and shared for Reading.
 */
#include "tables/TablesLock.h"

#include "fileio/PathBesideProgram.h"
#include "platform/DosServices.h"

TablesLock::TablesLock(const char* programPath, Role role) {
    dos::lockFile(pathBesideProgram(programPath, "DUPES.LCK").c_str(), role == Renaming, handle_);
}

TablesLock::~TablesLock() { dos::unlockFile(handle_); }
