#pragma once
#include <functional>

namespace tables {

// For tests only, so that they reach every failure path of a commit. Of src/
// only TableCommit.cpp includes this.

namespace tablecommit {

// Lets that many steps of a commit succeed, then makes the one after them
// fail; -1 for none to fail.
void failStepAfter(int successes);
// Runs before each step of a commit, so that tests act at every moment of
// it (start a reader there); empty for none.
void beforeEachStep(std::function<void()> hook);

} // namespace tablecommit

} // namespace tables
