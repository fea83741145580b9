#pragma once
// How the name of a program to run is read.
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

// "COMMAND.COM" alone, or at the end of a path after '\', '/' or ':', in any case.
bool isCommandInterpreter(std::string_view name);
// "GLANCE.COM" the same way: the platform's viewer, the user's pager.
bool isPager(std::string_view name);
// A directory part ('\', '/' or a drive) means: only there.
bool hasDirectoryPart(std::string_view name);
// The names to try in one place: as given, then (for a host directory) in
// lower case, then with .COM and .EXE appended when there is no extension.
std::vector<std::string> programNameCandidates(std::string_view name, bool lowerCaseToo);

} // namespace dosfs
