/*
 * Wraps a stdio stream so that many small writes become few library calls. Bytes go from write
 * into pending_ and through drainPending to the stream; reads, seeks, flush, size and close drain
 * first, so that the stream is complete before they use it. position_ counts gathered bytes as
 * already written. writeError_ stays set from the first failure until the next open, which is how
 * a writer learns that bytes accepted earlier were lost.
 */
#include "fileio/DiskFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <sys/types.h>

#include "fileio/FileLookup.h"
#include "platform/DosServices.h"

namespace fileio {

namespace {
// Host positions beyond 32 bits are shown as the largest 32-bit value, as the
// directory search shows such sizes.
uint32_t toPosition(off_t host) {
    // A failed ftello returns -1, which is reported as position 0.
    if (host < 0) return 0;
    if (static_cast<unsigned long long>(host) > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(host);
}

// A DiskFile's stream is used only by the thread that owns the DiskFile (the
// platform's drawing thread never touches files): it needs no lock around
// each of the many small record transfers of a build.
size_t unlockedRead(void* buffer, size_t count, std::FILE* stream) {
#ifdef __GLIBC__
    return fread_unlocked(buffer, 1, count, stream);
#else
    return std::fread(buffer, 1, count, stream);
#endif
}

size_t unlockedWrite(const void* buffer, size_t count, std::FILE* stream) {
#ifdef __GLIBC__
    return fwrite_unlocked(buffer, 1, count, stream);
#else
    return std::fwrite(buffer, 1, count, stream);
#endif
}
} // namespace

DiskFile::DiskFile(const char* name) {
    if (name) setName(name);
}

DiskFile::~DiskFile() {
    close();
    std::free(name_);
}

// Only the name changes: a stream already open stays on its file until the next open.
void DiskFile::setName(const char* name) {
    std::free(name_);
    name_ = name ? strdup(name) : nullptr;
}

const char* DiskFile::baseName() const {
    const char* whole = this->name();
    const char* slash = std::strrchr(whole, '\\');
    return slash ? slash + 1 : whole;
}

int DiskFile::open(const char* mode) {
    if (!name_ || !mode) return 0;
    // Reopening without a close would lose the first stream.
    close();
    std::strncpy(mode_, mode, sizeof mode_ - 1);
    mode_[sizeof mode_ - 1] = '\0';
    writeError_ = false;
    lastTransfer_ = Transfer::None;
    stream_ = dos::openStream(name_, mode_);
    // An append stream writes at the file's end, which isn't known here, so tell has to ask the
    // stream.
    position_ = mode_[0] == 'a' ? -1 : 0;
    pendingCount_ = 0;
    // A file written from its start, record by record (the build's), gathers
    // its records here; without the memory every write goes to the stream.
    if (stream_ && std::strcmp(mode_, "wb") == 0 && !pending_) pending_.reset(new (std::nothrow) uint8_t[PendingSize]);
    // write gathers whenever pending_ exists, so a buffer left from an earlier "wb" open must not
    // survive into another mode.
    if (std::strcmp(mode_, "wb") != 0) pending_.reset();
    return stream_ ? 1 : 0;
}

int DiskFile::close() {
    if (!stream_) return 0;
    // Draining needs the open stream and may set writeError_, so it comes before the close and
    // before the result is formed.
    drainPending();
    int failed = dos::closeStream(stream_) != 0 || writeError_;
    stream_ = nullptr;
    lastTransfer_ = Transfer::None;
    return failed;
}

void DiskFile::drainPending() {
    if (pendingCount_ == 0) return;
    const size_t written = unlockedWrite(pending_.get(), pendingCount_, stream_);
    if (written != pendingCount_) {
        writeError_ = true;
        // The gathered bytes were already counted, so after a short write the position is too high
        // and is marked unknown.
        position_ = -1;
    }
    pendingCount_ = 0;
}

// Readies the stream for a direct transfer. Seeking by 0 is the positioning call needed when the
// direction changes; after an open or a seek lastTransfer_ is None and none is needed.
void DiskFile::prepare(Transfer next) {
    drainPending();
    if (lastTransfer_ != Transfer::None && lastTransfer_ != next) fseeko(stream_, 0, SEEK_CUR);
    lastTransfer_ = next;
}

uint16_t DiskFile::read(uint16_t count, void* buffer) {
    if (!stream_ || !buffer || count == 0) return 0;
    prepare(Transfer::Read);
    size_t got = unlockedRead(buffer, count, stream_);
    if (position_ >= 0) position_ += static_cast<int64_t>(got);
    return static_cast<uint16_t>(got);
}

uint16_t DiskFile::write(uint16_t count, const void* buffer) {
    if (!stream_ || !buffer || count == 0) return 0;
    // The first write after an open or seek goes straight to the stream and sets lastTransfer_;
    // the ones after it are gathered. Their full count means accepted, not yet written.
    if (pending_ && lastTransfer_ == Transfer::Write) {
        // With 8000 bytes gathered, 300 more exceed the 192 left, so the 8000 go out and the 300
        // start the buffer again. A block of 8192 or more skips the buffer.
        if (count > PendingSize - pendingCount_) drainPending();
        if (count < PendingSize) {
            std::memcpy(pending_.get() + pendingCount_, buffer, count);
            pendingCount_ = static_cast<uint16_t>(pendingCount_ + count);
            if (position_ >= 0) position_ += count;
            return count;
        }
    }
    prepare(Transfer::Write);
    size_t written = unlockedWrite(buffer, count, stream_);
    if (written != count) {
        writeError_ = true;
        position_ = -1;
    } else if (position_ >= 0) {
        position_ += static_cast<int64_t>(written);
    }
    return static_cast<uint16_t>(written);
}

uint16_t DiskFile::readAt(uint32_t offset, uint16_t count, void* buffer) {
    if (seek(offset) != 0) return 0;
    return read(count, buffer);
}

bool DiskFile::readFromStart(uint32_t bytes, void* buffer) {
    if (seek(0) != 0) return false;
    auto* into = static_cast<uint8_t*>(buffer);
    for (uint32_t done = 0; done < bytes;) {
        // read takes a 16-bit count, so 100000 bytes are read as 65520 and then 34480.
        const auto count = static_cast<uint16_t>(std::min<uint32_t>(bytes - done, 0xFFF0));
        if (read(count, into + done) != count) return false;
        done += count;
    }
    return true;
}

uint16_t DiskFile::writeAt(uint32_t offset, uint16_t count, const void* buffer) {
    if (seek(offset) != 0) return 0;
    return write(count, buffer);
}

uint16_t DiskFile::readThrough(uint16_t count, void* destination, void* staging) {
    if (!staging || !destination) return 0;
    uint16_t got = read(count, staging);
    // Only the bytes actually read are copied; after a short read the rest of destination is
    // unchanged.
    std::memcpy(destination, staging, got);
    return got;
}

uint16_t DiskFile::writeThrough(uint16_t count, const void* source, void* staging) {
    if (!staging || !source) return 0;
    std::memcpy(staging, source, count);
    return write(count, staging);
}

uint32_t DiskFile::tell() {
    if (!stream_) return 0;
    if (position_ < 0) {
        // ftello can't see bytes still in pending_, so they go to the stream before it is asked.
        drainPending();
        position_ = ftello(stream_);
    }
    return toPosition(static_cast<off_t>(position_));
}

int DiskFile::seek(uint32_t offset) {
    if (!stream_) return 1;
    // Gathered bytes belong at the old position and must leave before the stream moves.
    drainPending();
    if (fseeko(stream_, static_cast<off_t>(offset), SEEK_SET) != 0) {
        position_ = -1;
        return 1;
    }
    // The seek itself serves as the positioning call, so the next transfer may go either way.
    lastTransfer_ = Transfer::None;
    position_ = offset;
    return 0;
}

int DiskFile::flush() {
    if (!stream_) return 0;
    drainPending();
    // The gathered records may have failed on their way out, with nothing
    // left for the stream to flush.
    if (std::fflush(stream_) != 0) writeError_ = true;
    return writeError_ ? 1 : 0;
}

uint32_t DiskFile::size() {
    if (!stream_) {
        if (!name_) return 0;
        FileLookup lookup(name_, dos::AnyFileMask);
        return lookup.notFound() ? 0 : lookup.record().size();
    }
    // The stream can't count bytes it hasn't received, so they are handed over before the length
    // is taken.
    drainPending();
    return toPosition(static_cast<off_t>(dos::streamLength(stream_)));
}

int DiskFile::remove() {
    // The stream is closed before its file is deleted; a failed close doesn't stop the deletion.
    close();
    if (!name_) return dos::ErrorFileNotFound;
    return dos::deleteOwnFile(name_);
}

} // namespace fileio
