#pragma once
// What the scan shows while it runs: each file name as a line of the Status
// window, each new directory in the Path window. Drawn into video memory at
// most about every 10 ms instead of once per file: the terminal shows the
// screen some 30 times a second, and the windows end up exactly as if every
// file had been drawn in turn.
#include <chrono>
#include <cstdint>
#include <memory>

#include "builder/SearchPath.h"
#include "screen/TextWindow.h"

class ScanProgress {
public:
    ScanProgress(TextWindow* statusWindow, TextWindow* pathWindow);

    void fileFound(const char* name);
    // directory: a full DOS path, shown in upper case.
    void directoryEntered(const char* directory);
    // Draws what is still pending; before anything else is drawn in either
    // window, and when the scan ends.
    void flush();

private:
    static constexpr int NameSize = 13;
    static constexpr uint32_t FilesBetweenClockChecks = 16;

    // True when the next line goes to the last row at column 0: from then
    // on only the last rows lines written decide what the window shows.
    bool scrolling() const;
    void flushWhenDue();

    TextWindow* statusWindow_;
    TextWindow* pathWindow_;
    int rows_ = 0;
    std::unique_ptr<char[]> names_; // the last rows_ names, NameSize each, as a ring
    uint32_t pending_ = 0;          // names not yet drawn
    bool directoryPending_ = false;
    char directory_[SearchPathSize] = {};
    std::chrono::steady_clock::time_point lastDrawn_;
};
