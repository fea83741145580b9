/*
 * Clears the record for a new walk and collects its report, which outlives the set of entered
 * directories.
 */
#include "platform/dos/WalkRecord.h"

#include <functional>

namespace dosfs {

void WalkRecord::start() {
    end();
    report_ = dos::WalkReport{};
}

void WalkRecord::end() {
    // The set must drop its memory before release frees it, or it would keep dangling pointers.
    entered_ = Entered(&nodes_);
    nodes_.release();
}

void WalkRecord::passOver(std::string hostPath, dos::PassedOverReason reason) {
    report_.passedOver.push_back(dos::PassedOver{std::move(hostPath), reason});
}

size_t WalkRecord::IdentityHash::operator()(const FileIdentity& identity) const {
    const size_t device = std::hash<uint64_t>{}(static_cast<uint64_t>(identity.device));
    return device * 31 + std::hash<uint64_t>{}(static_cast<uint64_t>(identity.inode));
}

} // namespace dosfs
