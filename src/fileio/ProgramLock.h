#pragma once

namespace fileio {

// The exclusive lock on the program's directory, held for the life of the
// object: one build at a time writes tables and temporary files there, and
// only a program that holds it may tidy what a killed build left.
class ProgramLock {
public:
    explicit ProgramLock(const char* programPath);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    bool held() const { return status_ == 0; }
    // Another program (or another build of this one) holds it.
    bool heldElsewhere() const;

private:
    int handle_ = -1; // set by the look-up that sets status_, so declared first
    int status_;
};

} // namespace fileio
