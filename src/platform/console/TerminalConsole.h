#pragma once
// The console in a real terminal: ncursesw sets the terminal up, the screen is
// drawn with an SgrWriter and the keys are decoded from the raw bytes.
#include <chrono>
#include <string>

#include "platform/console/KeyDecoder.h"
#include "platform/console/SgrWriter.h"
#include "platform/video/EmulatedAdapter.h"

namespace console {

class TerminalConsole {
public:
    // Empty when standard input and output are a terminal; else why not.
    static std::string problem();
    // Both start the terminal on first use.
    void present(const video::EmulatedAdapter& adapter);
    void presentIfDue(const video::EmulatedAdapter& adapter);
    // Presents the screen and waits for a key.
    uint16_t waitForKey(const video::EmulatedAdapter& adapter);
    // Never waits: what arrived so far, decoded.
    bool keyWaiting(const video::EmulatedAdapter& adapter);
    // The terminal is in program mode: drawing goes to it.
    bool active() const;
    void suspend(const video::EmulatedAdapter& adapter);
    void resume(const video::EmulatedAdapter& adapter);
    // Gives the terminal back for good.
    void finish();

private:
    void start();
    void readAvailable(int timeoutMs);
    int escapeWaitLeft() const;

    KeyDecoder decoder_;
    SgrWriter writer_;
    std::chrono::steady_clock::time_point lastPresent_{};
    std::chrono::steady_clock::time_point lastByte_{};
    std::chrono::steady_clock::time_point lastPoll_{};
};

} // namespace console
