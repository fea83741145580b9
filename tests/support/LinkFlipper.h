#pragma once
// Another process's swaps, played by a thread: a directory is flipped with a
// link to somewhere else, over and over, for the life of the object, and is
// the real directory again when it goes.
#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

class LinkFlipper {
public:
    // directory must exist; the link to target is made beside it.
    LinkFlipper(const std::string& directory, const std::string& target);
    ~LinkFlipper();
    LinkFlipper(const LinkFlipper&) = delete;
    LinkFlipper& operator=(const LinkFlipper&) = delete;

    bool started() const { return thread_.joinable(); }

private:
    std::string directory_, link_, parked_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace testsupport
