#pragma once
// Whether a program name stands for the command interpreter.

// True when the first "COMMAND.COM" in the upper-cased name starts the name
// or follows a '\' or a ':'.
bool isCommandInterpreter(const char* programName);
