#include "platform/dos/ProgramRunner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/Console.h"
#include "platform/DosServices.h"
#include "platform/EscapedText.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/HostPaths.h"
#include "platform/dos/ProgramName.h"
#include "platform/dos/ShellWords.h"

namespace dosfs {

static bool isExecutableFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program in one DOS directory, by 8.3 or host name: the entry opened in
// the directory the walk holds, without following a link (O_PATH: opening
// it runs nothing of a device or fifo swapped in), and checked through that
// descriptor, so what was checked is what runs. A link is never a program.
static bool findInDosDirectory(DosFileSystem& fileSystem, const OpenDirectory& directory, const std::string& name,
                               FoundProgram& program) {
    for (const auto& candidate : programNameCandidates(name, false)) {
        ListingEntry entry;
        if (!fileSystem.lookUp(directory, candidate, entry) || entry.link || (entry.attribute & dos::AttributeDirectory))
            continue;
        HostHandle file(::openat(directory.fd(), entry.hostName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info;
        if (!file.isOpen() || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::faccessat(file.fd(), "", X_OK, AT_EMPTY_PATH) != 0)
            continue;
        program.hostPath = joinHostPath(fileSystem.hostPathOf(directory.location), entry.hostName);
        program.file = std::move(file);
        return true;
    }
    return false;
}

// The first of the names found in a directory of the host's PATH.
static bool findOnHostPath(const std::vector<std::string>& names, std::string& hostProgram) {
    const char* searchPath = std::getenv("PATH");
    std::string list = searchPath ? searchPath : "";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string place = list.substr(start, end - start);
        start = end + 1;
        if (place.empty()) continue;
        for (const auto& candidate : names) {
            std::string candidatePath = joinHostPath(place, candidate);
            if (isExecutableFile(candidatePath)) {
                hostProgram = candidatePath;
                return true;
            }
        }
    }
    return false;
}

// The user's pager: $PAGER split as a shell would, else less, else more.
// Its first word is the program; the rest come before the file.
static bool findPager(std::string& hostProgram, std::vector<std::string>& pagerArguments) {
    std::vector<std::string> words;
    const char* pager = std::getenv("PAGER");
    if (pager && splitShellWords(pager, words) && !words.empty()) {
        // A name with a slash is a path, as a shell takes it; any other is looked up.
        const std::string& program = words.front();
        const bool isPath = program.find('/') != std::string::npos;
        if (isPath ? isExecutableFile(program) : findOnHostPath({program}, hostProgram)) {
            if (isPath) hostProgram = program;
            pagerArguments.assign(words.begin() + 1, words.end());
            return true;
        }
    }
    pagerArguments.clear();
    return findOnHostPath({"less"}, hostProgram) || findOnHostPath({"more"}, hostProgram);
}

bool findProgram(const std::string& name, FoundProgram& program) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    DosPath path = parseDosPath(name);
    if (!path.endsInName) return false;
    const std::string& last = path.components.back();
    OpenDirectory directory;
    if (fileSystem.resolveDirectory(path, false, directory) && findInDosDirectory(fileSystem, directory, last, program))
        return true;
    if (hasDirectoryPart(name)) return false;

    return findOnHostPath(programNameCandidates(name, true), program.hostPath);
}

std::string hostArgument(const std::string& argument) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    if (argument.size() < 2 || argument[1] != ':') return argument;
    DosPath path = parseDosPath(argument);
    if (!fileSystem.isMapped(path.drive)) return argument;
    OpenDirectory directory;
    if (!fileSystem.resolveDirectory(path, false, directory)) return argument;
    std::string host = fileSystem.hostPathOf(directory.location);
    if (!path.endsInName) return host;
    ListingEntry entry;
    const bool found = fileSystem.lookUp(directory, path.components.back(), entry);
    return joinHostPath(host, found ? entry.hostName : path.components.back());
}

// Runs the program and waits for it; like system(), the interrupt and quit
// keys belong to the program while it runs.
static bool spawnAndWait(const FoundProgram& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.hostPath.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    struct sigaction ignore {}, oldInterrupt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInterrupt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    std::fflush(stdout);
    std::fflush(stderr);

    pid_t child = ::fork();
    if (child == 0) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGXFSZ})
            ::sigaction(signal, &standard, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (program.file.isOpen()) {
            ::fexecve(program.file.fd(), argv.data(), environ);
            // A script is read by its interpreter as /dev/fd/N, which a
            // descriptor closed on exec would leave it without (ENOENT): a
            // script keeps it open, a binary program never sees it.
            if (errno == ENOENT && ::fcntl(program.file.fd(), F_SETFD, 0) == 0)
                ::fexecve(program.file.fd(), argv.data(), environ);
        } else {
            ::execv(program.hostPath.c_str(), argv.data());
        }
        ::_exit(127);
    }
    if (child > 0) {
        console::otherProgramStarted(child);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::sigaction(SIGINT, &oldInterrupt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    return child > 0;
}

int runProgram(const char* program, const char* const* arguments) {
    const std::string name = program ? program : "";
    FoundProgram found;
    std::vector<std::string> hostArguments;
    const bool interpreter = isCommandInterpreter(name);
    const bool pager = !interpreter && isPager(name);
    if (interpreter) {
        const char* shell = std::getenv("SHELL");
        found.hostPath = shell && *shell ? shell : "/bin/sh";
        if (!isExecutableFile(found.hostPath)) return dos::ErrorFileNotFound;
    } else if (pager) {
        if (!findPager(found.hostPath, hostArguments)) return dos::ErrorFileNotFound;
    } else if (name.empty() || !findProgram(name, found)) {
        return dos::ErrorFileNotFound;
    }
    if (!interpreter && arguments && arguments[0])
        for (size_t i = 1; arguments[i]; ++i) hostArguments.push_back(hostArgument(arguments[i]));

    std::string line = "run: " + platform::escapeControls(found.hostPath);
    for (const auto& argument : hostArguments) line += " " + platform::escapeControls(argument);
    console::logLine(line);
    // A DOS command interpreter starts on a line of its own; a host shell
    // prompts where the cursor is.
    if (interpreter) dos::writeStandardOutput("\n");
    console::suspend(pager);
    bool started = spawnAndWait(found, hostArguments);
    console::resume();
    return started ? 0 : dos::ErrorFileNotFound;
}

} // namespace dosfs
