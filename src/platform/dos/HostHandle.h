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
    HostHandle(HostHandle&& other) noexcept : fd_(other.release()) {}
    HostHandle& operator=(HostHandle&& other) noexcept;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    int release();
    void close();

private:
    int fd_ = -1;
};

} // namespace dosfs
