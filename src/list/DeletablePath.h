#pragma once

namespace list {

// Whether a path read from the tables can safely name a file to delete: a
// whole path from a drive's root to a file, with nothing a damaged table could
// turn into another file (no relative or empty parts, no wildcards, no
// control characters).
bool isDeletablePath(const char* path);

} // namespace list
