#pragma once
// One drive of the DOS view: where its root lies and how it is opened. The
// file system walks every path from the root a drive opens; today each drive
// is a directory of the host (HostDirectoryDrive).
#include <string>
#include <vector>

namespace dosfs {

class Drive {
public:
    virtual ~Drive() = default;
    // The host directory of the root: absolute, without links (as realpath gives it).
    virtual const std::string& hostRoot() const = 0;
    // The root, opened without following a link; -1 and errno when it can't be.
    virtual int openRoot() const = 0;
    // Whether a real host path lies on the drive.
    virtual bool holds(const std::string& realHostPath) const = 0;
    // The names of a real host path the drive holds, below its root, outermost first.
    virtual std::vector<std::string> namesBelowRoot(const std::string& realHostPath) const = 0;
};

} // namespace dosfs
