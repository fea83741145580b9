#pragma once
#include <string>

namespace fileio {

// The full path of a file in the program's own directory: the program path
// cut after its last backslash with the name appended; the name alone when
// the program path holds no backslash.
std::string pathBesideProgram(const char* programPath, const char* name);

} // namespace fileio
