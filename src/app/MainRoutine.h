#pragma once

namespace app {

// The program's main routine, called by the platform with the DOS command line.
int mainRoutine(int argc, char** argv);

} // namespace app
