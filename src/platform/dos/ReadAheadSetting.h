#pragma once
// The text of TWINHUNT_READAHEAD: how many threads read directories ahead
// of a build's walk.
#include <string>

namespace dosfs {

constexpr unsigned MaxReadAheadThreads = 64;

// Empty on success, else the complaint naming the bad part. Empty text is
// the default: the processors the program may run on, at most the maximum.
std::string parseReadAheadSetting(const std::string& text, unsigned processors, unsigned& threads);
// The processors in the program's affinity (at least 1).
unsigned affinityProcessors();

} // namespace dosfs
