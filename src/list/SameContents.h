#pragma once

namespace list {

// Byte-for-byte comparison of two files named by DOS paths.

// True when both files hold the same bytes, false when they differ. Their
// whole sizes (4 GiB and more too) are compared first, without opening
// either file; equal sizes are then checked block by block up to the real
// end of both files. A missing file counts as empty; a file that is there but
// can't be read differs from any other.
bool sameContents(const char* firstPath, const char* secondPath);

} // namespace list
