#include "platform/FileSystemSetup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/DriveSetting.h"
#include "platform/dos/HostArgument.h"
#include "platform/dos/HostDirectoryDrive.h"
#include "platform/dos/HostPaths.h"
#include "platform/dos/ReadAheadSetting.h"
#include "platform/DosServices.h"

namespace dosfs {

static std::string programDosPath;

static std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

static bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The real path of the directory a setting names, or what is wrong with it:
// the system's reason when it can't be examined at all.
static std::string examineDirectory(const char* name, const std::string& given, std::string& real) {
    real = realPath(given);
    if (real.empty()) return std::string(name) + ": can't examine '" + given + "': " + std::strerror(errno);
    if (!isDirectory(real)) return std::string(name) + ": '" + given + "' is not a directory";
    return {};
}

static std::string besideHome(const std::string& homeDosPath, const char* name) {
    return homeDosPath + (homeDosPath.back() == '\\' ? "" : "\\") + name;
}

// The bin directory of an install prefix holds programs, not their data.
static bool isInstalledBin(const std::string& directory) {
    return directory.size() >= 4 && directory.compare(directory.size() - 4, 4, "/bin") == 0;
}

static std::string chooseHome(const std::string& executableHostPath, std::string& home) {
    std::string given = setting("TWINHUNT_HOME");
    if (!given.empty()) return examineDirectory("TWINHUNT_HOME", given, home);
    std::string beside = realPath(parentDirectory(executableHostPath));
    if (!beside.empty() && !isInstalledBin(beside) && ::access(beside.c_str(), W_OK) == 0) {
        home = beside;
        return {};
    }
    std::string data = setting("XDG_DATA_HOME");
    if (data.empty() || data[0] != '/') data = joinHostPath(userHome(), ".local/share");
    std::string wanted = joinHostPath(data, "twinhunt");
    if (!makeDirectories(wanted, 0755) || (home = realPath(wanted)).empty())
        return "TWINHUNT_HOME: can't create '" + wanted + "'";
    return {};
}

std::string configureFromEnvironment(const std::string& executableHostPath) {
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    fileSystem.reset();
    programDosPath.clear();

    std::string drivesText = setting("TWINHUNT_DRIVES");
    std::vector<DriveMapping> mappings;
    std::string complaint = parseDriveSetting(drivesText.empty() ? "C=/" : drivesText, mappings);
    if (!complaint.empty()) return complaint;
    std::vector<std::string> roots;
    for (const auto& mapping : mappings) {
        std::string root;
        complaint = examineDirectory("TWINHUNT_DRIVES", mapping.hostDirectory, root);
        if (!complaint.empty()) return complaint;
        roots.push_back(root);
    }

    std::string trash = setting("TWINHUNT_TRASH");
    std::string trashWord = trash;
    for (char& c : trashWord) c = static_cast<char>(c | 0x20);
    bool trashOn = trashWord == "on";
    if (!trashOn && !trash.empty() && trashWord != "off")
        return "TWINHUNT_TRASH: '" + trash + "' is neither on nor off";

    unsigned readAheadThreads = 0;
    complaint = parseReadAheadSetting(setting("TWINHUNT_READAHEAD"), affinityProcessors(), readAheadThreads);
    if (!complaint.empty()) return complaint;

    std::string home;
    complaint = chooseHome(executableHostPath, home);
    if (!complaint.empty()) return complaint;

    for (size_t i = 0; i < mappings.size(); ++i) fileSystem.mapDrive(mappings[i].drive, std::make_unique<HostDirectoryDrive>(roots[i]));
    fileSystem.setTrash(trashOn);
    fileSystem.setReadAheadThreads(readAheadThreads);
    fileSystem.setHome(home);
    fileSystem.setWorkingDirectory(realPath("."));

    // The program's own files must be reachable under paths of at most 79
    // characters; else its directory gets a drive of its own.
    Location location;
    bool reachable = fileSystem.locate(home, location);
    std::string homeDosPath = reachable ? fileSystem.dosPathOf(location) : std::string();
    if (!reachable || besideHome(homeDosPath, "TWINHUNT.EXE").size() > 79 ||
        besideHome(homeDosPath, "DUPES_IDX.TMP").size() > 79) {
        int drive = DriveCount - 1;
        while (drive >= 0 && fileSystem.isMapped(drive)) --drive;
        if (drive < 0) return "TWINHUNT_DRIVES: no drive letter is left for the program's directory '" + home + "'";
        fileSystem.mapDrive(drive, std::make_unique<HostDirectoryDrive>(home));
        homeDosPath = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    }
    programDosPath = besideHome(homeDosPath, "TWINHUNT.EXE");
    return {};
}

std::string programPath() { return programDosPath; }

// "" when the host path stands for a DOS one, else what is wrong with it.
static std::string dosPathOfHostPath(const std::string& hostPath, std::string& dosPath) {
    std::string real = realPath(hostPath);
    if (real.empty()) return "names no file or directory";
    // Only a directory can be searched; a file or a device would be taken
    // for a directory of that name.
    if (!isDirectory(real)) return "is not a directory";
    DosFileSystem& fileSystem = dosfs::installedFileSystem();
    Location location;
    if (fileSystem.driveHolding(real) < 0) return "lies on no drive of TWINHUNT_DRIVES";
    // Too deep for a DOS path, or below an entry DOS does not show.
    if (!fileSystem.locate(real, location)) return "can't be reached by a DOS path";
    dosPath = fileSystem.dosPathOf(location);
    return {};
}

bool dosFormOfHostDirectory(const std::string& hostPath, std::string& dosPath, std::string& complaint) {
    complaint.clear();
    std::string problem = dosPathOfHostPath(hostPath, dosPath);
    if (problem.empty()) return true;
    complaint = hostPath + ": " + problem;
    return false;
}

} // namespace dosfs

namespace dos {

bool isHostPath(const char* text) { return text && dosfs::isHostPathArgument(text); }

bool dosPathOfHost(const char* hostPath, std::string& dosPath) {
    std::string path = hostPath ? hostPath : "";
    // A settings file has no shell in front of it to expand the home directory.
    if (path.rfind("~/", 0) == 0) path = dosfs::joinHostPath(dosfs::userHome(), path.substr(2));
    return dosfs::dosPathOfHostPath(path, dosPath).empty();
}

} // namespace dos
