#include "platform/FileSystemSetup.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/DriveSetting.h"
#include "platform/dos/HostPaths.h"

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

static std::string besideHome(const std::string& homeDosPath, const char* name) {
    return homeDosPath + (homeDosPath.back() == '\\' ? "" : "\\") + name;
}

static std::string chooseHome(const std::string& executableHostPath, std::string& home) {
    std::string given = setting("TWINHUNT_HOME");
    if (!given.empty()) {
        home = realPath(given);
        if (home.empty() || !isDirectory(home)) return "TWINHUNT_HOME: '" + given + "' is not a directory";
        return {};
    }
    std::string beside = realPath(parentDirectory(executableHostPath));
    if (!beside.empty() && ::access(beside.c_str(), W_OK) == 0) {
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
    DosFileSystem& fileSystem = DosFileSystem::instance();
    fileSystem.reset();
    programDosPath.clear();

    std::string drivesText = setting("TWINHUNT_DRIVES");
    std::vector<DriveMapping> mappings;
    std::string complaint = parseDriveSetting(drivesText.empty() ? "C=/" : drivesText, mappings);
    if (!complaint.empty()) return complaint;
    std::vector<std::string> roots;
    for (const auto& mapping : mappings) {
        std::string root = realPath(mapping.hostDirectory);
        if (root.empty() || !isDirectory(root))
            return "TWINHUNT_DRIVES: '" + mapping.hostDirectory + "' is not a directory";
        roots.push_back(root);
    }

    std::string trash = setting("TWINHUNT_TRASH");
    std::string trashWord = trash;
    for (char& c : trashWord) c = static_cast<char>(c | 0x20);
    bool trashOn = trashWord == "on";
    if (!trashOn && !trash.empty() && trashWord != "off")
        return "TWINHUNT_TRASH: '" + trash + "' is neither on nor off";

    std::string home;
    complaint = chooseHome(executableHostPath, home);
    if (!complaint.empty()) return complaint;

    for (size_t i = 0; i < mappings.size(); ++i) fileSystem.mapDrive(mappings[i].drive, roots[i]);
    fileSystem.setTrash(trashOn);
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
        fileSystem.mapDrive(drive, home);
        homeDosPath = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    }
    programDosPath = besideHome(homeDosPath, "TWINHUNT.EXE");
    return {};
}

std::string programPath() { return programDosPath; }

std::string translateArgument(const std::string& hostArgument) {
    if (hostArgument.find('/') == std::string::npos) return hostArgument;
    std::string real = realPath(hostArgument);
    if (real.empty()) return hostArgument;
    DosFileSystem& fileSystem = DosFileSystem::instance();
    Location location;
    if (!fileSystem.locate(real, location)) return hostArgument;
    return fileSystem.dosPathOf(location);
}

} // namespace dosfs
