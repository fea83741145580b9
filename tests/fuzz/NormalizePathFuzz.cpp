// Any text as a search directory: the result always fits the search path,
// and is empty or a full upper-case path of the drive.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "builder/NormalizePath.h"
#include "builder/SearchPath.h"

using namespace builder;

namespace {
uint8_t fixedDrive() { return 2; }
bool fixedDirectory(uint8_t, char* buffer64) {
    std::strcpy(buffer64, "WORK\\DEEP\\er");
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    source = source.c_str(); // a C string ends at its first zero byte
    char destination[SearchPathSize + 16];
    std::memset(destination, 0x55, sizeof destination);
    DriveQueries drives;
    drives.currentDrive = fixedDrive;
    drives.currentDirectory = fixedDirectory;
    normalizePath(destination, source.c_str(), drives);
    for (size_t i = SearchPathSize; i < sizeof destination; ++i)
        if (static_cast<uint8_t>(destination[i]) != 0x55) std::abort(); // wrote past the search path
    size_t length = strnlen(destination, SearchPathSize);
    if (length >= SearchPathSize) std::abort();
    for (size_t i = 0; i < length; ++i)
        if (std::islower(static_cast<unsigned char>(destination[i]))) std::abort();
    if (length > 0 && (length < 3 || destination[1] != ':')) {
        // A drive and colon start every full path ("C:" alone is the root of C).
        if (!(length == 2 && destination[1] == ':')) std::abort();
    }
    return 0;
}
