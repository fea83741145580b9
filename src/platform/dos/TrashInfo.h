#pragma once
// The texts of a freedesktop.org trash entry.
#include <ctime>
#include <string>
#include <string_view>

namespace dosfs {

// Bytes outside A-Z a-z 0-9 - _ . ~ / as %XX.
std::string escapePathForUrl(std::string_view path);
// "[Trash Info]", Path= and DeletionDate= in local time (YYYY-MM-DDThh:mm:ss).
std::string trashInfoText(std::string_view absolutePath, std::time_t deletedAt);
// Whether the text of an info file is that of absolutePath's file.
bool trashInfoNames(std::string_view text, std::string_view absolutePath);
// The name a trashed file is kept under on the attempt-th try (1: its own
// name, then NAME.2.EXT, NAME.3.EXT, ...).
std::string trashEntryName(std::string_view name, unsigned attempt);
// Whether entry is the name of one of those tries.
bool isTrashEntryName(std::string_view entry, std::string_view name);

} // namespace dosfs
