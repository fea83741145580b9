#pragma once
// The console in a real terminal: ncursesw sets the terminal up, the screen is
// drawn with an SgrWriter and the keys are decoded from the raw bytes. While
// the program works without waiting for a key, a drawing thread brings the
// terminal up to date about 30 times a second, so the work never waits for it;
// without one (the system gave none) the work's looks for a key draw as often.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/console/KeyDecoder.h"
#include "platform/console/SgrWriter.h"
#include "platform/video/EmulatedAdapter.h"

namespace console {

class TerminalConsole {
public:
    TerminalConsole() = default;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;
    ~TerminalConsole() { stopDrawing(); }

    // Empty when the terminal can show the screen (a terminal on standard
    // input and output whose TERM can address the cursor); else why not.
    // Sends nothing.
    static std::string problem();
    // Starts the terminal on first use.
    void present(const video::EmulatedAdapter& adapter);
    // Presents the screen and waits for a key.
    uint16_t waitForKey(const video::EmulatedAdapter& adapter);
    // Never waits: what arrived so far, decoded. Starts the terminal on first use.
    bool keyWaiting(const video::EmulatedAdapter& adapter);
    // The terminal is in program mode: drawing goes to it.
    bool active() const;
    // Hands the terminal to another program; with ownScreen the program gets
    // the terminal's normal screen (or a cleared one) instead of this one.
    void suspend(const video::EmulatedAdapter& adapter, bool ownScreen);
    void resume(const video::EmulatedAdapter& adapter);
    void otherProgramStarted(int processId);
    // Gives the terminal back for good.
    void finish();

private:
    void start(const video::EmulatedAdapter& adapter);
    // With drawing_ held.
    void draw(const video::EmulatedAdapter& adapter);
    void drawWhileWorking(std::stop_token stop);
    void setWorking(bool working);
    void stopDrawing();
    void readAvailable(int timeoutMs);
    int escapeWaitLeft() const;

    KeyDecoder decoder_;
    SgrWriter writer_;
    const video::EmulatedAdapter* adapter_ = nullptr;
    std::mutex drawing_; // the writer and the terminal's output
    std::condition_variable_any wake_;
    bool working_ = true; // not waiting for a key
    std::jthread drawer_;
    std::chrono::steady_clock::time_point lastByte_{};
    std::chrono::steady_clock::time_point lastPoll_{};
    std::chrono::steady_clock::time_point lastInlineDraw_{}; // when there is no drawing thread
};

} // namespace console
