#pragma once
// The small box that stands over a command while it works.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "screen/PopupWindow.h"

namespace app {

class ProgressPopup {
public:
    explicit ProgressPopup(const char* title);
    void close();
    // How far a long command got: shown once it has run a second, then
    // drawn again at most some twenty times a second.
    void showCount(uint32_t done, uint32_t total);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t InsideWidth = 24;
    screen::PopupWindow window_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point drawn_{};
};

} // namespace app
