#pragma once
// A file read whole into memory in one pass, when it is small enough, so that
// reads at scattered offsets (the details of a screen of rows) cost no system
// call; a larger file is read at each offset, as before. What it holds is the
// file as it was when it was read: the holder reads it again whenever it must
// see the file as it is now.
#include <cstdint>
#include <vector>

#include "fileio/DiskFile.h"

namespace tables {

class HeldFile {
public:
    // The largest file held; the buffer never grows past it.
    static constexpr uint32_t MaxBytes = 256 * 1024;

    explicit HeldFile(fileio::DiskFile& file) : file_(file) {}

    // Reads the file again, whole, when it has at most MaxBytes (expected:
    // its length as last known); else holds nothing. The buffer stays for
    // the next read.
    void read(uint32_t expected);
    // Holds nothing, and gives the buffer back; reads go to the file.
    void release();
    bool held() const { return held_; }

    // As DiskFile::readAt: the bytes at offset, fewer at the end of the file.
    uint16_t readAt(uint32_t offset, uint16_t count, void* buffer);

private:
    fileio::DiskFile& file_;
    std::vector<uint8_t> bytes_;
    bool held_ = false;
};

} // namespace tables
