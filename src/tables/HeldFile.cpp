/*
 * Keeps a small file in memory and answers readAt from there, or from the file while held_ is
 * false. read clears held_ first and sets it only after reaching the end within MaxBytes, so an
 * abandoned read leaves no partial contents in use.
 */
#include "tables/HeldFile.h"

#include <algorithm>
#include <cstring>

namespace tables {

void HeldFile::read(uint32_t expected) {
    held_ = false;
    if (expected > MaxBytes || file_.seek(0) != 0) return;
    // One byte more than expected, to see the end; more only if the file grew.
    constexpr uint32_t BlockBytes = 0xFFFF;
    size_t done = 0;
    // For an expected 100 bytes, 101 are asked for; getting 100 proves the end in one call.
    uint32_t wanted = expected + 1;
    for (;;) {
        bytes_.resize(std::min<size_t>(wanted, MaxBytes + 1));
        const auto count = static_cast<uint16_t>(std::min<size_t>(BlockBytes, bytes_.size() - done));
        const uint16_t got = file_.read(count, bytes_.data() + done);
        done += got;
        if (got < count) break;
        if (done > MaxBytes) return;
        if (done == bytes_.size()) wanted = static_cast<uint32_t>(done) + BlockBytes;
    }
    bytes_.resize(done);
    held_ = true;
}

void HeldFile::release() {
    std::vector<uint8_t>().swap(bytes_);
    held_ = false;
}

uint16_t HeldFile::readAt(uint32_t offset, uint16_t count, void* buffer) {
    if (!held_) return file_.readAt(offset, count, buffer);
    if (offset >= bytes_.size()) return 0;
    const auto copied = static_cast<uint16_t>(std::min<size_t>(count, bytes_.size() - offset));
    std::memcpy(buffer, bytes_.data() + offset, copied);
    return copied;
}

} // namespace tables
