#pragma once
// The box of a start or an F9 that waits for another program to let the
// tables go: it comes up once the wait has lasted 2 seconds and stays while
// the wait goes on; a key gives up, and the run then ends. Without a
// terminal the wait is a key wait.
#include <functional>
#include <memory>
#include <utility>

#include "screen/PopupWindow.h"
#include "tables/ReaderWait.h"

namespace app {

class TablesWaitBox : public tables::ReaderWait {
public:
    // screenUp: sets the program's screen up, when it is not yet, for the box.
    explicit TablesWaitBox(std::function<void()> screenUp) : screenUp_(std::move(screenUp)) {}

    uint32_t patience() const override { return 2'000; }
    bool waitOn() override;
    void waitEnded() override;

private:
    std::function<void()> screenUp_;
    std::unique_ptr<screen::PopupWindow> box_;
};

} // namespace app
