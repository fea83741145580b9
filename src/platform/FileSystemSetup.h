#pragma once
// Set-up of the DOS view of the host file system at start.
#include <string>

namespace dosfs {

// Reads TWINHUNT_DRIVES, TWINHUNT_HOME, TWINHUNT_TRASH and TWINHUNT_READAHEAD
// and maps the drives, the program's own directory included (the
// executable's host path decides the default home). Empty on success, else the one-line complaint.
std::string configureFromEnvironment(const std::string& executableHostPath);
// The DOS path of TWINHUNT.EXE in the program's own directory (argument zero).
std::string programPath();
// A host command-line argument as the program receives it: "--help" and "-h"
// become "/?", a host path (HostArgument.h) that names an existing file or
// directory becomes its DOS path, every other argument is handed over
// unchanged. False, with the one-line complaint, for a host path that names
// nothing or lies on no mapped drive.
bool translateArgument(const std::string& hostArgument, std::string& dosArgument, std::string& complaint);

} // namespace dosfs
