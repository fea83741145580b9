#pragma once
// A drive C: of a test's own: a fresh host directory mapped as C: through the
// platform variables, with the program's directory where the layout puts it.
// Every other platform variable is unset, so nothing of the caller's leaks
// in; the working directory and the variables are given back at the end.
#include <memory>
#include <string>

#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "support/TestSupport.h"

namespace testsupport {

class ScratchDrive {
public:
    enum class Home {
        OnTheDrive,  // C:\HOME
        AtTheRoot,   // C:\ itself
        OffTheDrive, // a host directory beside the drive, on no drive
    };
    explicit ScratchDrive(Home home = Home::OnTheDrive);
    ~ScratchDrive();
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;

    // Host directories of C:\ and of the program.
    std::string drive() const { return scratch.path() + "/drive"; }
    const std::string& home() const { return home_; }
    // The host path of a path relative to C:\, written with '/'.
    std::string host(const std::string& relative) const { return drive() + "/" + relative; }
    // The host path of a DOS path on C:, such as C:\A\B.TXT.
    std::string hostOf(const std::string& dosPath) const;
    // Writes a file on the drive, making its directories.
    void file(const std::string& relative, const std::string& contents = "x");
    void directory(const std::string& relative);
    // Makes a directory of the drive the working directory.
    void enter(const std::string& relative);

    // Sets the platform up from the variables as they are now, for a program
    // lying in the home; the platform's complaint, or "".
    std::string configure();
    // The DOS path of the program, as argument zero gives it (after configure).
    const char* programPath() const { return programPath_.c_str(); }

protected:
    // Holds the drive and whatever a test keeps beside it.
    TempDir scratch;

    // The test's own file system, which the DOS services work on while it lasts.
    dosfs::DosFileSystem& fileSystem() { return fileSystem_; }

private:
    std::string home_;
    std::string startDirectory_;
    std::string programPath_;
    dosfs::DosFileSystem fileSystem_;
    dosfs::FileSystemInstallation installation_{fileSystem_};
};

} // namespace testsupport
