#pragma once
// Files of one size split into classes of identical contents, byte for
// byte, reading each file at most twice: at most once when the files fit one
// batch (as many as may be open at once). Larger counts are read in
// batches, each split exactly and its files hashed on the way; the first
// file of each class found is then read once more beside those of other
// batches with the same hash, which joins the classes of identical files.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace dosfs {

// The files' contents, by their number.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    // False when the file can't be read, or is no longer the one meant.
    virtual bool open(size_t file) = 0;
    // Up to count bytes from offset; the bytes read, -1 on an error.
    virtual ssize_t read(size_t file, uint64_t offset, void* into, size_t count) = 0;
    virtual void close(size_t file) = 0;
};

// A class number of a file that could not be read whole.
constexpr int64_t UnreadableFile = -1;

// classes[i]: the class of file i (files of one class hold the same bytes;
// a class may have one file), or UnreadableFile. batch: the most files open
// at once, at least 2. False, with classes incomplete, once stop turned true.
bool identicalClasses(size_t count, uint64_t size, ContentSource& source, size_t batch,
                      const std::atomic<bool>& stop, std::vector<int64_t>& classes);

} // namespace dosfs
