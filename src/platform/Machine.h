#pragma once
// Start-up of the emulated PC: reads the platform settings, maps the drives,
// turns the host command line into the DOS one and calls the program.
#include "platform/PlatformStop.h"

namespace machine {

using ProgramMain = int (*)(int argc, char** argv);

// Runs the program on the emulated PC and returns the process exit status:
// the program's own, or the one reporter gives when the platform ends the
// run (it then writes the reporter's line). An unknown "--option" before
// "--" ends it so, with one line; "--version" there prints version and a
// line feed instead, before anything is set up. "--help" and "-h" reach the
// program as "--help", "--list" and "--list=json" unchanged.
int run(int hostArgc, char** hostArgv, ProgramMain program, StopReporter reporter, const char* version);

} // namespace machine
