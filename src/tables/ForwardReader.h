#pragma once
// Reads of a file opened for reading at offsets that mostly go forward, as
// the writing pass makes them in DUPES_DAT.TMP: served from a window of the
// file read in large sequential pieces, so that a read costs no seek.
#include <cstdint>
#include <memory>

#include "fileio/DiskFile.h"

namespace tables {

class ForwardReader {
public:
    static constexpr uint16_t PieceSize = 32768;

    explicit ForwardReader(fileio::DiskFile& file);

    // As DiskFile::readAt: the bytes at offset, fewer at the end of the file.
    // An offset before the window is read from the file directly.
    uint16_t readAt(uint32_t offset, uint16_t count, void* buffer);

private:
    // Moves the window on until it holds offset + count or the file ends.
    void extendTo(uint32_t offset, uint32_t count);

    fileio::DiskFile& file_;
    // Two pieces: the one before the last read stays, for a PathRecord that
    // lies a little before the InfoRecord that refers to it.
    std::unique_ptr<uint8_t[]> window_;
    uint32_t start_ = 0;   // file offset of window_[0]
    uint32_t filled_ = 0;  // bytes of the window that hold the file
    bool atEnd_ = false;   // the file ends at start_ + filled_
};

} // namespace tables
