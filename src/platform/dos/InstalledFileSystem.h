#pragma once
// The file system the DOS services work on, as a PC's DOS works on the
// drives it started with: the one its owner installed (the machine for the
// program's run, a test for its own). One is installed whenever a service
// is called.
namespace dosfs {

class DosFileSystem;

DosFileSystem& installedFileSystem();
// Null while none is installed (a caller's unit test that runs no machine).
DosFileSystem* fileSystemIfInstalled();

// Installs a file system for its own lifetime, and then puts back the one before.
class FileSystemInstallation {
public:
    explicit FileSystemInstallation(DosFileSystem& fileSystem);
    ~FileSystemInstallation();
    FileSystemInstallation(const FileSystemInstallation&) = delete;
    FileSystemInstallation& operator=(const FileSystemInstallation&) = delete;

private:
    DosFileSystem* before_;
};

} // namespace dosfs
