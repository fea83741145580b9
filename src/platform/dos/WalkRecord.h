#pragma once
// One walk of the drives, as a build makes it: the host directories it
// entered (each at most once, however many paths lead to it) and what it
// passed over, in the order the walk met them.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/DosServices.h"
#include "platform/dos/FileIdentity.h"

namespace dosfs {

class WalkRecord {
public:
    void start();
    // The directories entered are forgotten; the report stays.
    void end();
    // True the first time the walk reaches this directory, false every
    // later time.
    bool firstVisit(const FileIdentity& directory) { return entered_.insert(directory).second; }
    // A directory reached for the first time was listed: it is searched.
    void searched() { ++report_.directoriesEntered; }
    void passOver(std::string hostPath, dos::PassedOverReason reason);
    const dos::WalkReport& report() const { return report_; }

private:
    struct IdentityHash {
        size_t operator()(const FileIdentity& identity) const;
    };
    std::unordered_set<FileIdentity, IdentityHash> entered_;
    dos::WalkReport report_;
};

} // namespace dosfs
