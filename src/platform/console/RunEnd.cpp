/*
 * Ends the process with a line on standard error and an exit status. Both ways out get their
 * report from reportStop and print it with writeLine; they differ only in whether the exit
 * handlers run.
 */
#include "platform/console/RunEnd.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace console {

namespace {

// Set once by machine::run before the program starts; the exits below run
// on the program's thread.
machine::StopReporter stopReporter = nullptr;

void writeLine(const machine::StopReport& report) {
    if (!report.line.empty()) std::fputs(report.line.c_str(), stderr);
    // Null flushes all output streams. endRunAtOnce depends on this, since _exit doesn't write out
    // buffered data.
    std::fflush(nullptr);
}

} // namespace

void setStopReporter(machine::StopReporter reporter) { stopReporter = reporter; }

machine::StopReport reportStop(machine::PlatformStop stop, const std::string& detail) {
    if (stopReporter) return stopReporter(stop, detail);
    return {EXIT_FAILURE, "twinhunt: " + detail + "\n"};
}

void endRun(machine::PlatformStop stop, const std::string& detail) {
    const machine::StopReport report = reportStop(stop, detail);
    writeLine(report);
    std::exit(report.status);
}

// Calling std::exit again while it is already running is undefined, hence _exit.
void endRunAtOnce(machine::PlatformStop stop, const std::string& detail) {
    const machine::StopReport report = reportStop(stop, detail);
    writeLine(report);
    ::_exit(report.status);
}

} // namespace console
