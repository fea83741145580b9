#pragma once
// File systems whose directories describe the kernel rather than hold files.

namespace dosfs {

bool isPseudoFileSystemType(unsigned long magic);

} // namespace dosfs
