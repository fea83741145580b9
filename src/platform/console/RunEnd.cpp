/*
 * Asks the installed reporter for a stop's status and line, writes the stored notices and then
 * that line to standard error, and ends the process with the status.
 */
#include "platform/console/RunEnd.h"

#include "platform/Console.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <unistd.h>

namespace console {

namespace {

// Set once by machine::run before the program starts; the exits below run
// on the program's thread.
machine::StopReporter stopReporter = nullptr;
std::string endNotices;

void writeLine(const machine::StopReport& report) {
    if (!endNotices.empty()) std::fputs(endNotices.c_str(), stderr);
    if (!report.line.empty()) std::fputs(report.line.c_str(), stderr);
    // Null flushes every open output stream; endRunAtOnce needs this, since _exit flushes none.
    std::fflush(nullptr);
}

} // namespace

void setStopReporter(machine::StopReporter reporter) { stopReporter = reporter; }

// Replaces earlier notices; an empty string leaves none to write.
void setEndNotices(std::string notices) { endNotices = std::move(notices); }

machine::StopReport reportStop(machine::PlatformStop stop, const std::string& detail) {
    if (stopReporter) return stopReporter(stop, detail);
    return {EXIT_FAILURE, "twinhunt: " + detail + "\n"};
}

void endRun(machine::PlatformStop stop, const std::string& detail) {
    const machine::StopReport report = reportStop(stop, detail);
    writeLine(report);
    // Exit handlers run here, console::finish among them once configureFromEnvironment has
    // registered it.
    std::exit(report.status);
}

void endRunAtOnce(machine::PlatformStop stop, const std::string& detail) {
    const machine::StopReport report = reportStop(stop, detail);
    // Calling std::exit again from an exit handler is undefined, hence _exit below.
    writeLine(report);
    ::_exit(report.status);
}

} // namespace console
