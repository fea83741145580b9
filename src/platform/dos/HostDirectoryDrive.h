#pragma once
// A drive whose root is a directory of the host.
#include <string>
#include <vector>

#include "platform/dos/Drive.h"

namespace dosfs {

class HostDirectoryDrive : public Drive {
public:
    // hostRoot: absolute, without links (as realpath gives it).
    explicit HostDirectoryDrive(std::string hostRoot) : root_(std::move(hostRoot)) {}
    const std::string& hostRoot() const override { return root_; }
    int openRoot() const override;
    bool holds(const std::string& realHostPath) const override;
    std::vector<std::string> namesBelowRoot(const std::string& realHostPath) const override;

private:
    std::string root_;
};

} // namespace dosfs
