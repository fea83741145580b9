#pragma once
// A rename that never replaces what holds the new name.
namespace dosfs {

// renameat2 with RENAME_NOREPLACE; where the file system lacks it, a look
// for the new name first. False with errno set (EEXIST when it is taken).
bool renameWithoutReplacing(int fromDirectory, const char* from, int toDirectory, const char* to);

} // namespace dosfs
