#pragma once
// Set-up of the DOS view of the host file system at start.
#include <string>

namespace dosfs {

// Reads TWINHUNT_DRIVES, TWINHUNT_HOME and TWINHUNT_TRASH and maps the drives,
// the program's own directory included (the executable's host path decides
// the default home). Empty on success, else the one-line complaint.
std::string configureFromEnvironment(const std::string& executableHostPath);
// The DOS path of TWINHUNT.EXE in the program's own directory (argument zero).
std::string programPath();
// The DOS form of a host directory given on the command line (absolute, or
// relative to the working directory). False, with the one-line complaint,
// for a path that names nothing or no directory, or lies on no mapped drive.
bool dosFormOfHostDirectory(const std::string& hostPath, std::string& dosPath, std::string& complaint);

} // namespace dosfs
