#pragma once
// File permissions that hold for the test itself, run as root: for the life
// of the object the calling thread is without the capabilities that let root
// read and search any directory, so a directory of mode 000 can't be read.
namespace testsupport {

class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

    // False when the permissions could not be made to count.
    bool enforced() const { return enforced_; }

private:
    bool dropped_ = false;
    bool enforced_ = false;
};

} // namespace testsupport
