#pragma once
// An open host descriptor (a directory of a walk, a program to run), closed
// when the handle goes.
namespace dosfs {

class HostHandle {
public:
    HostHandle() = default;
    explicit HostHandle(int fd) : fd_(fd) {}
    ~HostHandle() { close(); }
    HostHandle(const HostHandle&) = delete;
    HostHandle& operator=(const HostHandle&) = delete;
    HostHandle(HostHandle&& other) noexcept : fd_(other.release()), listed_(other.listed_) {}
    HostHandle& operator=(HostHandle&& other) noexcept;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // A directory's descriptor put at the start of its entries for a
    // listing: one that was never listed through is there already. False
    // when it can't be.
    bool rewindForListing() const;
    int release();
    void close();

private:
    int fd_ = -1;
    mutable bool listed_ = false;
};

} // namespace dosfs
