#include "list/SameContents.h"

#include <cstring>

#include "fileio/DiskFile.h"

namespace {

constexpr uint16_t BlockSize = 512;

// An open file, or the empty stream a missing file stands for. False when
// the file is there (it has a size) but can't be opened.
bool openForCompare(DiskFile& file, uint32_t size) { return file.open("rb") || size == 0; }

} // namespace

bool sameContents(const char* firstPath, const char* secondPath) {
    DiskFile first(firstPath);
    DiskFile second(secondPath);
    const uint32_t firstSize = first.size();
    const uint32_t secondSize = second.size();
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
