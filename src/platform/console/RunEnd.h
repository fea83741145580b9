#pragma once
// The end of a run that the platform decides deep inside a console, where
// nothing can return to the program: the line and status come from the
// program's reporter.
#include <string>

#include "platform/PlatformStop.h"

namespace console {

void setStopReporter(machine::StopReporter reporter);
// The program's report of stop; before a reporter is set, a plain failure.
machine::StopReport reportStop(machine::PlatformStop stop, const std::string& detail);
// Writes the line and exits with the status, through the exit handlers.
[[noreturn]] void endRun(machine::PlatformStop stop, const std::string& detail);
// The same without the exit handlers, for an end on the way out already.
[[noreturn]] void endRunAtOnce(machine::PlatformStop stop, const std::string& detail);

} // namespace console
