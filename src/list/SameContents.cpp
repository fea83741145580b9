#include "list/SameContents.h"

#include <cstring>

#include "fileio/DiskFile.h"
#include "fileio/FileLookup.h"

namespace list {

namespace {

constexpr uint16_t BlockSize = 512;

// An open file, or the empty stream a missing file stands for. False when
// the file is there (it has a size) but can't be opened.
bool openForCompare(fileio::DiskFile& file, uint64_t size) { return file.open("rb") || size == 0; }

// The whole size a directory search finds; 0 when it finds nothing.
uint64_t wholeSizeOf(const char* path) {
    const fileio::FileLookup lookup(path, dos::AnyFileMask);
    if (lookup.notFound()) return 0;
    uint64_t size = 0;
    if (!dos::foundWholeSize(lookup.record(), size)) size = lookup.record().size();
    return size;
}

} // namespace

bool sameContents(const char* firstPath, const char* secondPath) {
    fileio::DiskFile first(firstPath);
    fileio::DiskFile second(secondPath);
    const uint64_t firstSize = wholeSizeOf(firstPath);
    const uint64_t secondSize = wholeSizeOf(secondPath);
    if (firstSize != secondSize) return false;
    if (!openForCompare(first, firstSize) || !openForCompare(second, secondSize)) return false;

    uint8_t firstBlock[BlockSize];
    uint8_t secondBlock[BlockSize];
    for (;;) {
        const uint16_t firstCount = first.read(BlockSize, firstBlock);
        const uint16_t secondCount = second.read(BlockSize, secondBlock);
        if (firstCount != secondCount) return false;
        if (firstCount == 0) return true;
        if (std::memcmp(firstBlock, secondBlock, firstCount) != 0) return false;
    }
}

} // namespace list
