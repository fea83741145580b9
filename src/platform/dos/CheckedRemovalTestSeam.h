#pragma once
// For tests only, so that they make a swap at the moment of a removal. Of
// src/ only CheckedRemoval.cpp includes this.
#include <functional>
#include <string>

namespace dosfs {

// Called after the entry to remove was chosen and before it is moved aside,
// with its directory's host path and its host name: tests swap other files
// in at that moment. Empty for none.
void setBeforeRemoval(std::function<void(const std::string& directoryPath, const std::string& hostName)> hook);

} // namespace dosfs
