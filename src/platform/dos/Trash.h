#pragma once
// Moving a file to the freedesktop.org trash of its file system instead of
// removing it: the home trash when the file lies on the same file system,
// else <top of its mount>/.Trash-<uid>.
#include <string>

namespace dosfs {

// hostPath: the file (or link) itself. False, with nothing changed, when it
// can't be moved.
bool moveToTrash(const std::string& hostPath);
// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
std::string homeTrashDirectory();

} // namespace dosfs
