#include "builder/ScanProgress.h"

#include <cstring>
#include <new>

#include "platform/AsciiCase.h"
#include "screen/PathEnd.h"

namespace builder {

ScanProgress::ScanProgress(screen::TextWindow* statusWindow, screen::TextWindow* pathWindow, Clock clock)
    : statusWindow_(statusWindow), pathWindow_(pathWindow), clock_(clock), lastDrawn_(clock()) {
    rows_ = statusWindow_->innerRows();
    // Without memory for the ring every name is drawn at once.
    if (rows_ > 0) names_.reset(new (std::nothrow) char[static_cast<size_t>(rows_) * NameSize]);
}

bool ScanProgress::scrolling() const {
    return names_ && statusWindow_->cursorRow() == rows_ - 1 && statusWindow_->cursorColumn() == 0;
}

void ScanProgress::fileFound(const char* name) {
    if (pending_ == 0 && !scrolling()) {
        statusWindow_->writeLine(name);
        if (directoryPending_) flushWhenDue();
        return;
    }
    char* slot = names_.get() + static_cast<size_t>(pending_ % static_cast<uint32_t>(rows_)) * NameSize;
    const size_t length = strnlen(name, NameSize - 1);
    std::memcpy(slot, name, length);
    slot[length] = '\0';
    ++pending_;
    // The entries of one directory come from one listing, read when the walk
    // reached it: between those reads a look every few files is enough.
    if (pending_ % FilesBetweenClockLooks == 0) flushWhenDue();
}

void ScanProgress::directoryEntered(const char* directory) {
    size_t i = 0;
    for (; i + 1 < sizeof directory_ && directory[i] != '\0'; ++i) directory_[i] = asciiUpper(directory[i]);
    directory_[i] = '\0';
    directoryPending_ = true;
}

void ScanProgress::directoryReached() {
    if (pending_ != 0 || directoryPending_) flushWhenDue();
}

void ScanProgress::flushWhenDue() {
    const uint32_t now = clock_();
    if (now - lastDrawn_ < DrawIntervalMilliseconds) return;
    flush();
    lastDrawn_ = now;
}

void ScanProgress::flush() {
    if (directoryPending_) {
        pathWindow_->clearInside();
        // A deep directory keeps its end, which names it.
        pathWindow_->putText(0, 0, screen::fitPathEnd(directory_, pathWindow_->innerColumns()).c_str(),
                             pathWindow_->attribute());
        directoryPending_ = false;
    }
    // Each line scrolls the window by one and fills its last row, so lines
    // more than rows_ back would be scrolled out again.
    const auto rows = static_cast<uint32_t>(rows_);
    const uint32_t first = pending_ > rows ? pending_ - rows : 0;
    for (uint32_t i = first; i < pending_; ++i) statusWindow_->writeLine(names_.get() + (i % rows) * NameSize);
    pending_ = 0;
}

} // namespace builder
