#pragma once
// A small tmpfs mounted over a directory for the life of the object, to give
// a test a full disk or a read-only file system. Needs root.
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

} // namespace testsupport
