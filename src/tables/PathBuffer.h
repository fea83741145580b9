#pragma once
// The sizes of the paths the tables hold, the terminator included: a directory
// (drive, backslashes and all) of at most 67 characters, a full path of at
// most 79.
#include <cstddef>

constexpr size_t DirectoryPathSize = 68;
constexpr size_t FullPathSize = 80;

// A full path with the size of its buffer, so that what is copied into it is
// bounded by the buffer it is.
struct PathBuffer {
    static constexpr size_t Size = FullPathSize;
    char text[Size] = {};

    bool empty() const { return text[0] == '\0'; }
};
