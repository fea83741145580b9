#pragma once
// Writing all of a text to a descriptor.
#include <string>

namespace dosfs {

// Every byte of bytes, a write interrupted by a signal tried again; false
// when a write fails or writes nothing (errno set by the write).
bool writeAll(int fd, const std::string& bytes);

} // namespace dosfs
