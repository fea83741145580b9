#pragma once
// The settings of the call hooks (tests/callhooks/CallHooks.cpp) for a test:
// the variables that preload them into a program the test starts, and the
// values that make them swap a directory or hold a call.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Environment = std::vector<std::pair<std::string, std::string>>;

// LD_PRELOAD of the hooks, and what lets a sanitizer's runtime come second.
Environment preloadedCallHooks();
// The same as words for env(1), each quoted for a shell.
std::string preloadedCallHooksForShell();

// CALLHOOK_SWAP: directory swapped for a link to target around its opens,
// a line for each open appended to log.
std::string swapSetting(const std::string& directory, const std::string& target, const std::string& log);
// CALLHOOK_HOLD: the first open or delete of an entry called name waits for
// the file go (a line in go + ".held" says it waits); pairs joined by '|'.
std::string holdSetting(const std::string& name, const std::string& go);

} // namespace testsupport
