#pragma once
// The lock on DUPES.LCK in the program's directory that keeps the readers of
// the tables and the renames that replace them apart: a program opening the
// tables holds it shared, a commit holds it exclusively only while it renames
// (never for the length of a build). So a reader opens one build's tables
// whole, the old ones or the new ones, and never waits for a scan.
class TablesLock {
public:
    enum Role { Reading, Renaming };
    TablesLock(const char* programPath, Role role);
    ~TablesLock();
    TablesLock(const TablesLock&) = delete;
    TablesLock& operator=(const TablesLock&) = delete;

    // False when the lock file can't be had. Only renaming makes it: a
    // reader finds none where no build of this version ever ran, and then
    // no commit is under way (a build makes it when it starts).
    bool held() const { return handle_ >= 0; }

private:
    int handle_ = -1;
};
