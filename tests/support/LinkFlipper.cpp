/*
 * Swaps a directory and a symlink by renames on a thread until the destructor stops it. The flag
 * is read only between rounds, so a round under way finishes its renames.
 */
#include "support/LinkFlipper.h"

#include <cstdio>
#include <unistd.h>

namespace testsupport {

LinkFlipper::LinkFlipper(const std::string& directory, const std::string& target)
    : directory_(directory), link_(directory + ".link"), parked_(directory + ".parked") {
    // Without the link no thread starts, and the destructor has nothing to join.
    if (::symlink(target.c_str(), link_.c_str()) != 0) return;
    thread_ = std::thread([this] {
        while (!stop_) {
            // The real directory, then the link, then the real one again.
            if (std::rename(directory_.c_str(), parked_.c_str()) != 0) continue;
            std::rename(link_.c_str(), directory_.c_str());
            std::rename(directory_.c_str(), link_.c_str());
            std::rename(parked_.c_str(), directory_.c_str());
        }
    });
}

LinkFlipper::~LinkFlipper() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::unlink(link_.c_str());
}

} // namespace testsupport
