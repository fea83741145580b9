/*
 * Serves reads from a sliding window of two pieces. readAt lets extendTo advance the window, then
 * copies what it holds; a failed window allocation, a count above PieceSize or an offset before
 * the window goes straight to the file. The window moves only forward.
 */
#include "tables/ForwardReader.h"

#include <cstring>
#include <new>

namespace tables {

ForwardReader::ForwardReader(fileio::DiskFile& file)
    : file_(file), window_(new (std::nothrow) uint8_t[2u * PieceSize]) {}

void ForwardReader::extendTo(uint32_t offset, uint32_t count) {
    const uint64_t wanted = uint64_t{offset} + count;
    // Far ahead: nothing in between is needed.
    if (offset >= uint64_t{start_} + filled_ + PieceSize) {
        start_ = offset;
        filled_ = 0;
        atEnd_ = false;
    }
    while (!atEnd_ && wanted > uint64_t{start_} + filled_) {
        // Leaves at least one free piece for the read below. A full window of 65536 bytes drops
        // 32768, and start_ advances by as much.
        if (filled_ > PieceSize) {
            // Keep the last piece; the one before it goes.
            const uint32_t drop = filled_ - PieceSize;
            std::memmove(window_.get(), window_.get() + drop, PieceSize);
            start_ += drop;
            filled_ = PieceSize;
        }
        const uint16_t got = file_.readAt(start_ + filled_, PieceSize, window_.get() + filled_);
        filled_ += got;
        if (got < PieceSize) atEnd_ = true;
    }
}

uint16_t ForwardReader::readAt(uint32_t offset, uint16_t count, void* buffer) {
    if (!window_ || count > PieceSize || offset < start_) return file_.readAt(offset, count, buffer);
    extendTo(offset, count);
    // extendTo may have moved start_, and the subtraction below must not wrap.
    if (offset < start_) return file_.readAt(offset, count, buffer);
    const uint64_t end = uint64_t{start_} + filled_;
    const uint32_t available = offset >= end ? 0 : static_cast<uint32_t>(end - offset);
    const uint16_t copied = static_cast<uint16_t>(available < count ? available : count);
    std::memcpy(buffer, window_.get() + (offset - start_), copied);
    return copied;
}

} // namespace tables
