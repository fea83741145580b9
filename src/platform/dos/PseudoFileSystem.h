#pragma once
// File systems whose directories describe the kernel rather than hold files.
#include <string>

namespace dosfs {

bool isPseudoFileSystemType(unsigned long magic);
// statfs of the path; false when it can't be asked.
bool isOnPseudoFileSystem(const std::string& hostPath);

} // namespace dosfs
