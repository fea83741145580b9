#pragma once
// One walk of the drives, as a build makes it: the host directories it
// entered (each at most once, however many paths lead to it) and what it
// passed over, in the order the walk met them.
#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/DosServices.h"
#include "platform/dos/FileIdentity.h"

namespace dosfs {

class WalkRecord {
public:
    void start();
    // The directories entered are forgotten, their memory given back; the
    // report stays.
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
    using Entered = std::pmr::unordered_set<FileIdentity, IdentityHash>;
    // The set only grows until the walk ends: its nodes are laid out one
    // after the other and all given back at once (a directory's node freed
    // on its own took some 80 ns, 4 ms for a walk of 50,000).
    std::pmr::monotonic_buffer_resource nodes_;
    Entered entered_{&nodes_};
    dos::WalkReport report_;
};

} // namespace dosfs
