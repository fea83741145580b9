/*
 * Lowers two capability bits in the thread's effective set for the object's life and raises them
 * again at its end. The permitted set is never touched, which is what lets the destructor succeed.
 */
#include "support/AccessChecks.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr unsigned OverrideBits = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;

bool setEffective(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    // capset refuses an effective bit outside the permitted set, hence the mask.
    if (on) data[0].effective |= OverrideBits & data[0].permitted;
    else data[0].effective &= ~OverrideBits;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionsEnforced::PermissionsEnforced() {
    if (::geteuid() != 0) {
        enforced_ = true;
        return;
    }
    dropped_ = setEffective(false);
    enforced_ = dropped_;
}

PermissionsEnforced::~PermissionsEnforced() {
    if (dropped_) setEffective(true);
}

} // namespace testsupport
