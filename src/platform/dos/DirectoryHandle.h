/*
 * Owns one directory descriptor: copying is barred, a move empties its source, and the destructor
 * closes whatever is still held.
 */
#pragma once
// An open host directory, closed when the handle goes.
namespace dosfs {

class DirectoryHandle {
public:
    DirectoryHandle() = default;
    explicit DirectoryHandle(int fd) : fd_(fd) {}
    ~DirectoryHandle() { close(); }
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    DirectoryHandle(DirectoryHandle&& other) noexcept : fd_(other.release()) {}
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Whoever takes the descriptor this way has to close it.
    int release();
    void close();

private:
    int fd_ = -1;
};

} // namespace dosfs
