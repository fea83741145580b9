#pragma once
// A scratch drive C: for fuzz targets that need the file system: a fresh
// directory mapped as C: and made the program's own directory and the
// working directory, set up once per process.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace fuzzsupport {

// The host directory behind C:\.
const std::string& fuzzDrive();
void writeDriveFile(const char* name, const uint8_t* data, size_t size);
std::string readDriveFile(const char* name);
// The names in the drive's root, to see that no file went or came.
std::set<std::string> driveEntries();

// An input read as the two tables: two bytes (little-endian) of DUPES.IDX's
// size, cut to what follows, then DUPES.IDX, then DUPES.DAT.
struct DriveTables {
    const uint8_t* index;
    size_t indexSize;
    const uint8_t* data;
    size_t dataSize;
};
// Writes the input's DUPES.IDX and DUPES.DAT to the drive; false, writing
// nothing, for an input too short to hold the size.
bool writeDriveTables(const uint8_t* data, size_t size, DriveTables& tables);

} // namespace fuzzsupport
