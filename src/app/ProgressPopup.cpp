/*
 * Shows a small box from construction until close, with room for a count above its stand-by line.
 * A command can report its progress as often as it likes, since showCount drops calls by time.
 */
#include "app/ProgressPopup.h"

#include "app/PurgeProgressText.h"
#include "screen/TextWindow.h"

namespace app {

namespace {

constexpr char PleaseStandBy[] = "   Please stand by.";

} // namespace

ProgressPopup::ProgressPopup(const char* title)
    : window_(title, screen::windowSize(5, 26), screen::windowPosition(10, 20), screen::windowAttribute) {
    window_.popUp();
    window_.putText(1, 0, PleaseStandBy, window_.attribute());
}

void ProgressPopup::close() { window_.restoreUnder(); }

void ProgressPopup::showCount(uint32_t done, uint32_t total) {
    const auto now = Clock::now();
    // A dropped count is not drawn later, so the last one seen may fall short of the total.
    if (now - started_ < std::chrono::seconds(1) || now - drawn_ < std::chrono::milliseconds(50)) return;
    drawn_ = now;
    // On the line above "Please stand by.", the box having no other.
    window_.putText(0, 0, purgeProgressText(done, total, InsideWidth).c_str(), window_.attribute());
}

} // namespace app
