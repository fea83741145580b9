#pragma once
// The sizes of the paths the tables hold, the terminator included: a directory
// (drive, backslashes and all) of at most 243 characters, a full path of at
// most 255. DOS itself stops at 67 and 79; a build walks past that only with
// LongPaths on, but whatever the setting the tables are read to these sizes.
#include <cstddef>

namespace tables {

constexpr size_t DosDirectoryPathSize = 68;
constexpr size_t DirectoryPathSize = 244;
constexpr size_t FullPathSize = 256;

// A full path with the size of its buffer, so that what is copied into it is
// bounded by the buffer it is.
struct PathBuffer {
    static constexpr size_t Size = FullPathSize;
    char text[Size] = {};

    bool empty() const { return text[0] == '\0'; }
};

} // namespace tables
