// A window that keeps the cells it covers and puts them back when it closes.
#include "screen/PopupWindow.h"

#include "platform/LargeMemory.h"
#include "screen/ScreenShared.h"

namespace screen {

PopupWindow::PopupWindow(const char* title, uint16_t size, uint16_t position, uint8_t attribute)
    : TextWindow(title, size, position, attribute) {}

PopupWindow::~PopupWindow() {
    if (shown_) restoreUnder();
    memory::releaseLarge(saveArea_);
}

void PopupWindow::popUp() {
    if (saveArea_ == nullptr) {
        const uint32_t cells = static_cast<uint32_t>(width_ + 1) * static_cast<uint32_t>(height_ + 1);
        saveArea_ = static_cast<bios::TextCell*>(memory::allocateLarge(cells * sizeof(bios::TextCell)));
        if (saveArea_ == nullptr) return;
    }
    // Row i of the save area holds screen row top + i; only cells on the
    // screen are taken, and only those are put back.
    for (int i = 0; i + 1 < height_; ++i) {
        const auto run = screenshared::visibleRun(top_ + i, left_, width_);
        if (run.address != nullptr) copyCells(saveArea_ + i * width_, run.address, run.count);
    }
    draw();
}

void PopupWindow::restoreUnder() {
    if (saveArea_ != nullptr) {
        for (int i = 0; i + 1 < height_; ++i) {
            const auto run = screenshared::visibleRun(top_ + i, left_, width_);
            if (run.address != nullptr) copyCells(run.address, saveArea_ + i * width_, run.count);
        }
    }
    shown_ = 0;
}

} // namespace screen
