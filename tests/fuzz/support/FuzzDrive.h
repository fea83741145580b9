#pragma once
// A scratch drive C: for fuzz targets that need the file system: a fresh
// directory mapped as C: and made the program's own directory and the
// working directory, set up once per process.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// The host directory behind C:\.
const std::string& fuzzDrive();
void writeDriveFile(const char* name, const uint8_t* data, size_t size);
std::string readDriveFile(const char* name);

} // namespace fuzzsupport
