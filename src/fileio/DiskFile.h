#pragma once
// The program's named file object over a buffered stream.
#include <cstdint>
#include <cstdio>
#include <memory>

namespace fileio {

class DiskFile {
public:
    explicit DiskFile(const char* name = nullptr);
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    void setName(const char* name);
    const char* name() const { return name_ ? name_ : ""; }
    // The part of the name after its last backslash; the whole name without one.
    const char* baseName() const;
    const char* mode() const { return mode_; }

    // 1 opened, 0 failed (no name, or the file can't be opened with the mode).
    int open(const char* mode);
    // Closes and flushes an open stream; 0, or nonzero when the flush or the
    // close failed (a full disk), so writers can tell a complete file.
    int close();
    bool isOpen() const { return stream_ != nullptr; }

    uint16_t read(uint16_t count, void* buffer);
    uint16_t write(uint16_t count, const void* buffer);
    uint16_t readAt(uint32_t offset, uint16_t count, void* buffer);
    // The first bytes of the file, read in pieces a stream call can take:
    // false when the file ends before them or a read fails.
    bool readFromStart(uint32_t bytes, void* buffer);
    uint16_t writeAt(uint32_t offset, uint16_t count, const void* buffer);
    // Through the caller's staging buffer (at least count bytes); 0 without one.
    uint16_t readThrough(uint16_t count, void* destination, void* staging);
    uint16_t writeThrough(uint16_t count, const void* source, void* staging);

    uint32_t tell();
    int seek(uint32_t offset); // 0 on success
    // 0, or nonzero when buffered data could not be written out, now or by
    // an earlier write since the open.
    int flush();
    // Open: the file's length, the position unchanged. Closed: from a
    // directory search (mask 27h), 0 when nothing is found.
    uint32_t size();
    // Closes, then deletes the named file (one of the program's own: never
    // to the trash): 0, or the platform's error code
    // (2 file not found, 3 path not found, 5 access denied).
    int remove();
    // True once a write or flush on the open stream has failed.
    bool hasWriteError() const { return writeError_; }

private:
    // A stream in update mode needs a positioning call between a write and
    // a read in either order; the direction of the last transfer tells when.
    enum class Transfer : uint8_t { None, Read, Write };
    void prepare(Transfer next);
    // Writes out what write gathered; a failure is a write error.
    void drainPending();

    std::FILE* stream_ = nullptr;
    char* name_ = nullptr;
    char mode_[5] = {};
    bool writeError_ = false;
    Transfer lastTransfer_ = Transfer::None;
    // The stream's position as this object moved it, so that tell needs no
    // system call; -1 when it is not known.
    int64_t position_ = -1;
    // Records of a file opened "wb" gather here before they go to the
    // stream: one library call per few hundred records, not per record.
    static constexpr uint16_t PendingSize = 8192;
    std::unique_ptr<uint8_t[]> pending_;
    uint16_t pendingCount_ = 0;
};

} // namespace fileio
