#pragma once
// Start-up of the emulated PC: reads the platform settings, maps the drives,
// turns the host command line into the DOS one and calls the program.

namespace machine {

using ProgramMain = int (*)(int argc, char** argv);

// Runs the program on the emulated PC and returns the process exit status.
// An unknown "--option" before "--" ends it with status 2 and one line;
// "--version" there prints version and a line feed instead, before anything
// is set up. "--help" and "-h" reach the program as "--help", "--list" and
// "--list=json" unchanged.
int run(int hostArgc, char** hostArgv, ProgramMain program, const char* version);

} // namespace machine
