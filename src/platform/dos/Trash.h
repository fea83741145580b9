#pragma once
// Moving a file to the freedesktop.org trash of its file system instead of
// removing it: the home trash when the file lies on the same file system,
// else <top of its mount>/.Trash-<uid>.
#include <string>
#include <sys/types.h>

namespace dosfs {

// The entry name of an open directory (the file or link itself), which lay
// at absolutePath (a path without links; its last name names the entry in
// the trash, whatever name it has now). False, with nothing changed, when it
// can't be moved.
bool moveToTrash(int directoryFd, const std::string& name, const std::string& absolutePath);
// The info files in the trash for a file of that device that name
// absolutePath (or, empty, are named as its entry would be) while the trash
// holds no file of theirs: what a move to the trash cut short by a kill
// left, which go.
void removeUnfiledTrashInfo(const std::string& absolutePath, dev_t device);
// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
std::string homeTrashDirectory();

} // namespace dosfs
