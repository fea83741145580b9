#pragma once
// Load and execute (INT 21h 4Bh): another host program run in the foreground
// with the terminal handed over, never through a shell.
#include <string>

#include "platform/dos/HostHandle.h"

namespace dosfs {

// A program to run. One found on a drive is held open as the walk found it
// and is run from that descriptor, so nothing swapped in after the check can
// take its place; the host's own (its PATH, the shell, the pager) run by path.
struct FoundProgram {
    std::string hostPath; // what the run line shows
    HostHandle file;      // open for a program found on a drive
};

// 0 when it ran, else dos::ErrorFileNotFound (nothing logged, nothing shown).
int runProgram(const char* program, const char* const* arguments);
// The program a name stands for; false when there is none.
bool findProgram(const std::string& name, FoundProgram& program);
// An argument that is a DOS path on a mapped drive as its host path, any
// other one unchanged.
std::string hostArgument(const std::string& argument);

} // namespace dosfs
