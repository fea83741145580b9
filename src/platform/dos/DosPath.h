#pragma once
// A DOS path taken apart: drive, whether it starts at the root, components.
#include <string>
#include <string_view>
#include <vector>

namespace dosfs {

struct DosPath {
    int drive = -1;        // 0 = A; -1 when the path names none
    bool absolute = false; // starts with '\' or '/' after the drive
    // Separated by '\' or '/'; empty components and "." are dropped, ".." is kept.
    std::vector<std::string> components;
    // The text after the last separator was a name (not empty, "." or "..").
    bool endsInName = false;
};

DosPath parseDosPath(std::string_view text);

} // namespace dosfs
