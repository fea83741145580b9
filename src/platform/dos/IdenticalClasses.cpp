#include "platform/dos/IdenticalClasses.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace dosfs {

namespace {

// What the buffers of one batch may take together.
constexpr size_t BatchBuffers = 4u << 20;
constexpr size_t SmallestPiece = 16u << 10;
constexpr size_t LargestPiece = 256u << 10;

uint64_t mixed(uint64_t hash, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

// One batch read in lockstep, piece by piece: files that differ in a piece
// part there, and a file left alone in its class is read no further (unless
// its hash is wanted). members: file numbers; returns the classes as lists
// of file numbers, unreadable files in none of them.
class Lockstep {
public:
    Lockstep(ContentSource& source, uint64_t size, const std::atomic<bool>& stop)
        : source_(source), size_(size), stop_(stop) {}

    // False when stopped. hashes: when given, every readable file is read
    // whole and (*hashes)[file] is the hash of its bytes.
    bool split(const std::vector<size_t>& members, std::vector<std::vector<size_t>>& classes,
               std::vector<uint64_t>* hashes) {
        classes.clear();
        std::vector<size_t> opened;
        for (size_t file : members)
            if (source_.open(file)) opened.push_back(file);
        if (opened.empty()) return true;
        const size_t piece =
            std::clamp(BatchBuffers / opened.size() / SmallestPiece * SmallestPiece, SmallestPiece, LargestPiece);
        // Each file's piece in a slot of its own, by its place in opened.
        std::vector<uint8_t> buffer(piece * opened.size());
        std::map<size_t, size_t> slotOf;
        for (size_t i = 0; i < opened.size(); ++i) slotOf[opened[i]] = i;
        std::vector<std::vector<size_t>> open = {opened};
        bool stopped = false;
        for (uint64_t offset = 0; offset < size_ && !open.empty(); offset += piece) {
            if (stop_.load(std::memory_order_relaxed)) {
                stopped = true;
                break;
            }
            const size_t count = static_cast<size_t>(std::min<uint64_t>(piece, size_ - offset));
            std::vector<std::vector<size_t>> next;
            for (const std::vector<size_t>& members : open) {
                std::vector<std::vector<size_t>> parts;
                for (size_t file : members) {
                    uint8_t* bytes = buffer.data() + slotOf[file] * piece;
                    if (!readPiece(file, offset, bytes, count)) {
                        source_.close(file);
                        continue;
                    }
                    if (hashes) (*hashes)[file] = mixed((*hashes)[file], bytes, count);
                    auto same = std::find_if(parts.begin(), parts.end(), [&](const std::vector<size_t>& part) {
                        return std::memcmp(buffer.data() + slotOf[part.front()] * piece, bytes, count) == 0;
                    });
                    if (same != parts.end()) same->push_back(file);
                    else parts.push_back({file});
                }
                for (std::vector<size_t>& part : parts) {
                    if (part.size() > 1 || hashes) {
                        next.push_back(std::move(part));
                    } else {
                        source_.close(part.front());
                        classes.push_back(std::move(part));
                    }
                }
            }
            open = std::move(next);
        }
        for (std::vector<size_t>& members : open) {
            for (size_t file : members) source_.close(file);
            if (!stopped) classes.push_back(std::move(members));
        }
        return !stopped;
    }

private:
    bool readPiece(size_t file, uint64_t offset, uint8_t* into, size_t count) {
        size_t done = 0;
        while (done < count) {
            const ssize_t got = source_.read(file, offset + done, into + done, count - done);
            if (got <= 0) return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }

    ContentSource& source_;
    uint64_t size_;
    const std::atomic<bool>& stop_;
};

} // namespace

bool identicalClasses(size_t count, uint64_t size, ContentSource& source, size_t batch,
                      const std::atomic<bool>& stop, std::vector<int64_t>& classes) {
    classes.assign(count, UnreadableFile);
    batch = std::max<size_t>(batch, 2);
    Lockstep lockstep(source, size, stop);
    std::vector<std::vector<size_t>> found;
    const auto take = [&](const std::vector<std::vector<size_t>>& parts) {
        for (const std::vector<size_t>& part : parts)
            for (size_t file : part) classes[file] = static_cast<int64_t>(part.front());
    };
    if (count <= batch) {
        std::vector<size_t> all(count);
        for (size_t i = 0; i < count; ++i) all[i] = i;
        if (!lockstep.split(all, found, nullptr)) return false;
        take(found);
        return true;
    }
    // Each batch split exactly, each file hashed.
    std::vector<uint64_t> hashes(count, 0xCBF29CE484222325ull);
    std::map<uint64_t, std::vector<size_t>> firstsByHash;
    for (size_t start = 0; start < count; start += batch) {
        std::vector<size_t> members;
        for (size_t i = start; i < std::min(count, start + batch); ++i) members.push_back(i);
        if (!lockstep.split(members, found, &hashes)) return false;
        take(found);
        for (const std::vector<size_t>& part : found) firstsByHash[hashes[part.front()]].push_back(part.front());
    }
    // The first files of classes of equal hash, read again together: the
    // classes of those that are identical become one.
    std::vector<int64_t> joined(count, -1);
    for (const auto& [hash, firsts] : firstsByHash) {
        if (firsts.size() < 2) continue;
        for (size_t start = 0; start < firsts.size(); start += batch) {
            const std::vector<size_t> members(firsts.begin() + static_cast<std::ptrdiff_t>(start),
                                              firsts.begin() + static_cast<std::ptrdiff_t>(std::min(firsts.size(), start + batch)));
            if (!lockstep.split(members, found, nullptr)) return false;
            for (const std::vector<size_t>& part : found)
                for (size_t file : part) joined[file] = static_cast<int64_t>(part.front());
        }
    }
    for (int64_t& of : classes)
        if (of != UnreadableFile && joined[static_cast<size_t>(of)] >= 0) of = joined[static_cast<size_t>(of)];
    return true;
}

} // namespace dosfs
