#pragma once
// A rename that never replaces what holds the new name.
namespace dosfs {

// renameat2 with RENAME_NOREPLACE; where the file system lacks it, a hard
// link under the new name (which fails on a name taken) and then the old
// name removed. False with errno set: EEXIST when the new name is taken,
// the link's reason where neither form works (a directory, a file system
// without hard links).
bool renameWithoutReplacing(int fromDirectory, const char* from, int toDirectory, const char* to);

} // namespace dosfs
