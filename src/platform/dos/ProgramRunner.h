#pragma once
// Load and execute (INT 21h 4Bh): another host program run in the foreground
// with the terminal handed over, never through a shell.
#include <string>

namespace dosfs {

// 0 when it ran, else dos::ErrorFileNotFound (nothing logged, nothing shown).
int runProgram(const char* program, const char* const* arguments);
// The host file a program name stands for; false when there is none.
bool findProgram(const std::string& name, std::string& hostProgram);
// An argument that is a DOS path on a mapped drive as its host path, any
// other one unchanged.
std::string hostArgument(const std::string& argument);

} // namespace dosfs
