#pragma once
// Small helpers on host path texts.
#include <string>
#include <string_view>

namespace dosfs {

// "/a/b" -> "/a", "/a" -> "/", "a" -> ".".
std::string parentDirectory(const std::string& path);
// directory + '/' + name, without doubling a trailing '/'.
std::string joinHostPath(const std::string& directory, const std::string& name);
// The path without links, "." or ".."; empty when it does not exist.
std::string realPath(const std::string& path);
// Creates the directory and any missing parents with the given mode; true
// when it is a directory afterwards.
bool makeDirectories(const std::string& path, unsigned mode);
// Where a number that tells copies apart goes in a host name: before its
// extension; at the end of a name without one (a leading dot starts none).
size_t numberPosition(std::string_view name);
// $HOME, else the user's entry in the password database.
std::string userHome();

} // namespace dosfs
