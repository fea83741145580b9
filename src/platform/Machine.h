#pragma once
// Start-up of the emulated PC: reads the platform settings, maps the drives,
// turns the host command line into the DOS one and calls the program.

namespace machine {

using ProgramMain = int (*)(int argc, char** argv);

// Runs the program on the emulated PC and returns the process exit status.
// "--version" anywhere on the command line prints version and a line feed
// instead, before anything is set up.
int run(int hostArgc, char** hostArgv, ProgramMain program, const char* version);

} // namespace machine
