/*
 * Maps the result of dos::lockFile on DUPES.LCK to an Outcome, holding the lock from a
 * TablesLock's construction to its destruction. Construction never fails outright, so a caller
 * must check mayRead() or outcome() before touching the tables.
 */
#include "tables/TablesLock.h"

#include "fileio/PathBesideProgram.h"
#include "platform/DosServices.h"

namespace tables {

namespace {

TablesLock::Outcome outcomeOf(int result) {
    switch (result) {
    case 0: return TablesLock::Outcome::Held;
    case dos::ErrorLockViolation: return TablesLock::Outcome::HeldElsewhere;
    case dos::ErrorFileNotFound: return TablesLock::Outcome::NoLockHere;
    // Any other error counts as NotALockFile, which mayRead refuses, so an unexpected failure
    // keeps the tables closed.
    default: return TablesLock::Outcome::NotALockFile;
    }
}

std::string tablesLockPath(const char* programPath) { return fileio::pathBesideProgram(programPath, "DUPES.LCK"); }

} // namespace

void makeTablesLock(const char* programPath) {
    int handle = -1;
    dos::lockFile(tablesLockPath(programPath).c_str(), false, 0, handle);
    dos::unlockFile(handle);
}

TablesLock::TablesLock(const char* programPath, Role role, ReaderWait* wait) {
    const std::string path = tablesLockPath(programPath);
    const bool exclusive = role == Renaming;
    const uint32_t first = wait == nullptr ? dos::WaitUntilGranted : wait->patience();
    int result = dos::lockFile(path.c_str(), exclusive, first, handle_);
    if (result == dos::ErrorLockViolation && wait != nullptr) {
        // waitOn() is asked before each further slice and can end the wait; then the result stays
        // a violation, waitEnded() is not called and the outcome is HeldElsewhere.
        while (result == dos::ErrorLockViolation && wait->waitOn())
            result = dos::lockFile(path.c_str(), exclusive, ReaderWait::SliceMilliseconds, handle_);
        if (result != dos::ErrorLockViolation) wait->waitEnded();
    }
    outcome_ = outcomeOf(result);
}

TablesLock::~TablesLock() { dos::unlockFile(handle_); }

} // namespace tables
