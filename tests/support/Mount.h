#pragma once
// Mounts for the life of an object: a small tmpfs over a directory, to give a
// test a full disk or a read-only file system, or a bind mount. Need root.
#include <string>

namespace testsupport {

class TmpfsMount {
public:
    TmpfsMount(const std::string& directory, const std::string& size);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    static bool possible();
    bool mounted() const { return mounted_; }
    // False when the file system stays writable.
    bool makeReadOnly();

private:
    std::string directory_;
    bool mounted_ = false;
};

// The tree of one directory shown at a second place too, as mount --bind
// does, for the life of the object. Needs root.
class BindMount {
public:
    BindMount(const std::string& source, const std::string& directory);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::string directory_;
    bool mounted_ = false;
};

} // namespace testsupport
