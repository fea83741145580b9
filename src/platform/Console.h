#pragma once
// The console behind the adapter and the keyboard: a terminal through
// ncursesw, or headless (TWINHUNT_KEYS / TWINHUNT_SCREEN).
#include <string>

namespace console {

// Reads TWINHUNT_ADAPTER, TWINHUNT_ROWS, TWINHUNT_KEYS and TWINHUNT_SCREEN.
// Empty on success, else the one-line complaint that names the variable.
std::string configureFromEnvironment();
bool isHeadless();
// Empty when the program can show its screen (headless, or a terminal that
// can be used); else the one line that says why not. Touches nothing, so a
// program asks before it builds or writes anything.
std::string terminalProblem();
// Brings the terminal up to date now (before every wait for a key). While
// the program works, the terminal follows the screen by itself.
void present();
// Around another program: give the terminal back as it was, then take it
// again and redraw it whole. With ownScreen the other program gets the
// terminal's normal screen (or a cleared one), not the program's.
void suspend(bool ownScreen);
void resume();
// While suspended: the process of the other program. A signal that ends this
// program is passed on to it and waited for, so that it lets the terminal go
// before the terminal is given back.
void otherProgramStarted(int processId);
// Headless: a line of the screen file, such as "run: PROGRAM ARG..." (its
// control characters escaped by the caller).
void logLine(const std::string& line);
// The lines the platform writes before its own, should it end the run (keys
// run out, the terminal gone): the program's notices so far. The program
// writes them itself at its own end, and sets them empty first.
void setEndNotices(std::string notices);
// The end of the program: the last screen dump, and the terminal given back.
// Safe to call more than once; also run at exit and on fatal signals.
void finish();

} // namespace console
