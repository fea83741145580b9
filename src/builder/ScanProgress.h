#pragma once
// What the scan shows while it runs: each file name as a line of the Status
// window, each new directory in the Path window. Drawn into video memory at
// most about every 10 ms instead of once per file: the terminal shows the
// screen some 30 times a second, and the windows end up exactly as if every
// file had been drawn in turn. What waits is drawn by the time it has waited,
// never by a count of files: the clock is looked at as the walk reaches each
// directory (before the read that may be slow) and every few files of one, so
// a slow drive shows each directory and the newest file as they come, and a
// fast one draws no more often than every 10 ms.
#include <cstdint>
#include <memory>

#include "builder/SearchPath.h"
#include "platform/DosServices.h"
#include "screen/TextWindow.h"

namespace builder {

class ScanProgress {
public:
    // Milliseconds of a monotonic clock; only differences count, so it may wrap.
    using Clock = uint32_t (*)();

    ScanProgress(screen::TextWindow* statusWindow, screen::TextWindow* pathWindow, Clock clock = dos::tickMilliseconds);

    void fileFound(const char* name);
    // directory: a full DOS path, shown in upper case.
    void directoryEntered(const char* directory);
    // The walk reached another directory, before it reads it: what waits
    // is drawn if it has waited long enough.
    void directoryReached();
    // Draws what is still pending; before anything else is drawn in either
    // window, and when the scan ends.
    void flush();

private:
    static constexpr int NameSize = 13;
    static constexpr uint32_t DrawIntervalMilliseconds = 10;
    static constexpr uint32_t FilesBetweenClockLooks = 16;

    // True when the next line goes to the last row at column 0: from then
    // on only the last rows lines written decide what the window shows.
    bool scrolling() const;
    void flushWhenDue();

    screen::TextWindow* statusWindow_;
    screen::TextWindow* pathWindow_;
    int rows_ = 0;
    std::unique_ptr<char[]> names_; // the last rows_ names, NameSize each, as a ring
    uint32_t pending_ = 0;          // names not yet drawn
    bool directoryPending_ = false;
    char directory_[SearchPathSize] = {};
    Clock clock_;
    uint32_t lastDrawn_;
};

} // namespace builder
