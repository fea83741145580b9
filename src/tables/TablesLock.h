#pragma once
// The lock on DUPES.LCK in the program's directory that keeps the readers of
// the tables and the renames that replace them apart: a program opening the
// tables holds it shared, a commit holds it exclusively only while it renames
// (never for the length of a build). So a reader opens one build's tables
// whole, the old ones or the new ones, and never waits for a scan. Another
// program may hold it longer (flock(1)): a reader then waits as its
// ReaderWait says, and never opens the tables without it where it can be had.
#include "tables/ReaderWait.h"

namespace tables {

class TablesLock {
public:
    enum Role { Reading, Renaming };
    // What a reader may do after asking for it.
    enum class Outcome {
        Held,
        NoLockHere,   // none can be had: DUPES.LCK missing in a directory that can't be written
        NotALockFile, // DUPES.LCK is a link, a directory, a fifo, or can't be opened
        HeldElsewhere // another program kept it past the reader's wait
    };
    // Each waits as wait says (none: as long as it takes). A missing
    // DUPES.LCK is made.
    TablesLock(const char* programPath, Role role, ReaderWait* wait = nullptr);
    ~TablesLock();
    TablesLock(const TablesLock&) = delete;
    TablesLock& operator=(const TablesLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // Whether a reader may open the tables: only under the lock, or where
    // no lock can be had at all.
    static bool mayRead(Outcome outcome) { return outcome == Outcome::Held || outcome == Outcome::NoLockHere; }
    bool mayRead() const { return mayRead(outcome_); }

private:
    int handle_ = -1;
    Outcome outcome_ = Outcome::Held;
};

// Makes DUPES.LCK when it is missing, waiting for no holder of it.
void makeTablesLock(const char* programPath);

} // namespace tables
