/*
 * Builds a drive tree and a home in a scratch directory, points the platform variables at them and
 * translates drive paths to host paths. The constructor only prepares directories and variables;
 * configure() hands them to the platform, so a test can change variables in between.
 */
#include "support/ScratchDrive.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "platform/FileSystemSetup.h"

namespace testsupport {

namespace {

constexpr const char* platformVariables[] = {
    "TWINHUNT_DRIVES", "TWINHUNT_HOME", "TWINHUNT_TRASH", "TWINHUNT_KEYS",
    "TWINHUNT_SCREEN", "TWINHUNT_ADAPTER", "TWINHUNT_ROWS", "TWINHUNT_READAHEAD",
};

void unsetPlatformVariables() {
    for (const char* name : platformVariables) unsetenv(name);
}

} // namespace

ScratchDrive::ScratchDrive(Home home) {
    startDirectory_ = std::filesystem::current_path().string();
    // With scratch at /tmp/t, the three cases give /tmp/t/drive/HOME, /tmp/t/drive and
    // /tmp/t/home.
    home_ = home == Home::OnTheDrive ? host("HOME") : home == Home::AtTheRoot ? drive() : scratch / "home";
    makeDirectories(drive());
    makeDirectories(home_);
    unsetPlatformVariables();
    setenv("TWINHUNT_DRIVES", ("C=" + drive()).c_str(), 1);
    setenv("TWINHUNT_HOME", home_.c_str(), 1);
}

ScratchDrive::~ScratchDrive() {
    unsetPlatformVariables();
    // The scratch tree goes next; the process must not stay inside it.
    if (chdir(startDirectory_.c_str()) != 0 && chdir("/") != 0) std::abort();
}

std::string ScratchDrive::hostOf(const std::string& dosPath) const {
    // Only a capital C: with its backslash passes. C:\A\B.TXT leaves A\B.TXT, which becomes
    // A/B.TXT under drive(); the case of letters is kept.
    if (dosPath.size() < 3 || dosPath.compare(0, 3, "C:\\") != 0) throw std::invalid_argument("not on C: " + dosPath);
    std::string relative = dosPath.substr(3);
    for (char& c : relative)
        if (c == '\\') c = '/';
    return host(relative);
}

void ScratchDrive::file(const std::string& relative, const std::string& contents) {
    const std::string path = host(relative);
    makeDirectories(std::filesystem::path(path).parent_path().string());
    writeFile(path, contents);
}

void ScratchDrive::directory(const std::string& relative) { makeDirectories(host(relative)); }

void ScratchDrive::enter(const std::string& relative) {
    if (chdir(host(relative).c_str()) != 0) throw std::runtime_error("cannot enter " + host(relative));
}

std::string ScratchDrive::configure() {
    std::string complaint = dosfs::configureFromEnvironment(home_ + "/twinhunt");
    // Cleared on a complaint, so a path from an earlier configure() does not linger.
    programPath_ = complaint.empty() ? dosfs::programPath() : "";
    return complaint;
}

} // namespace testsupport
