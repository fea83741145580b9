#include "platform/Machine.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/Console.h"
#include "platform/EscapedText.h"
#include "platform/FileSystemSetup.h"
#include "platform/console/RunEnd.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/HostOptions.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/ReadAheadSetting.h"
#include "platform/memory/FreeMemory.h"

namespace machine {

static std::string executablePath(const char* argumentZero) {
    char buffer[4096];
    // readlink writes no terminating zero, so the string is built from the length. On failure (-1)
    // argument zero serves instead, or an empty string when that is null.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) return std::string(buffer, static_cast<size_t>(length));
    return argumentZero ? argumentZero : "";
}

// The status of a stop, with its line written.
static int stopped(PlatformStop stop, const std::string& detail) {
    const StopReport report = console::reportStop(stop, detail);
    if (!report.line.empty()) std::fputs(report.line.c_str(), stderr);
    return report.status;
}

// A complaint quotes what the user gave: one line, whatever that holds.
static int complain(const std::string& complaint) {
    return stopped(PlatformStop::SettingRefused, platform::escapeControls(complaint));
}

// The emulated PC's drives and their walks. Of static storage, so that a run
// ended by exit() still stops its read-ahead on the way out.
static dosfs::DosFileSystem fileSystem;

int run(int hostArgc, char** hostArgv, ProgramMain program, StopReporter reporter, const char* version) {
    const dosfs::FileSystemInstallation installation(fileSystem);
    memory::limitHeaps(dosfs::affinityProcessors());
    console::setStopReporter(reporter);
    std::vector<std::string_view> words(hostArgv + (hostArgc > 0 ? 1 : 0), hostArgv + std::max(hostArgc, 0));
    const std::vector<dosfs::HostWord> kinds = dosfs::classifyHostWords(words);
    for (size_t i = 0; i < words.size(); ++i)
        if (kinds[i] == dosfs::HostWord::Unknown)
            return complain(std::string(words[i]) + ": unknown option (see twinhunt --help)");
    for (dosfs::HostWord kind : kinds) {
        if (kind == dosfs::HostWord::Version) {
            std::printf("%s\n", version);
            return stopped(PlatformStop::VersionShown, "");
        }
    }
    std::string complaint = dosfs::configureFromEnvironment(executablePath(hostArgc > 0 ? hostArgv[0] : nullptr));
    if (!complaint.empty()) return complain(complaint);
    // Before the console is set up, so that a bad argument leaves no screen behind.
    std::vector<std::string> arguments{dosfs::programPath()};
    for (size_t i = 0; i < words.size(); ++i) {
        std::string argument(words[i]);
        switch (kinds[i]) {
        case dosfs::HostWord::OptionsEnd: continue;
        case dosfs::HostWord::HostPath:
            if (!dosfs::dosFormOfHostDirectory(std::string(words[i]), argument, complaint)) return complain(complaint);
            break;
        // The program shows its help, and lists its tables, itself.
        case dosfs::HostWord::Help: argument = "--help"; break;
        case dosfs::HostWord::List:
        case dosfs::HostWord::Program:
        case dosfs::HostWord::Version:
        case dosfs::HostWord::Unknown: break;
        }
        arguments.push_back(argument);
    }
    complaint = console::configureFromEnvironment();
    if (!complaint.empty()) return complain(complaint);
    std::vector<char*> vector;
    for (auto& argument : arguments) vector.push_back(argument.data());
    vector.push_back(nullptr);

    int status = program(static_cast<int>(arguments.size()), vector.data());
    console::finish();
    return status;
}

} // namespace machine
