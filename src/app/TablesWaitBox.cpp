/*
 * Puts up the waiting box on the first waitOn, keeps it through later calls, and takes it down
 * when a key or the caller ends the wait.
 */
#include "app/TablesWaitBox.h"

#include "platform/Console.h"
#include "platform/DosServices.h"
#include "screen/Keyboard.h"

namespace app {

bool TablesWaitBox::waitOn() {
    if (!box_) {
        screenUp_();
        box_ = std::make_unique<screen::PopupWindow>("Tables in Use", screen::windowSize(6, 44), screen::windowPosition(9, 18), screen::windowAttribute);
        box_->popUp();
        box_->putText(0, 0, "Another program holds the tables;", box_->attribute());
        box_->putText(1, 0, "waiting for it to let them go.", box_->attribute());
        box_->putText(2, 0, "Any key ends the run.", box_->attribute());
    }
    if (!console::isHeadless() && !dos::keyWaiting()) return true;
    screen::readKey();
    waitEnded();
    return false;
}

// Does nothing when no box came up; the reset lets a later wait open a new one.
void TablesWaitBox::waitEnded() {
    if (box_) box_->restoreUnder();
    box_.reset();
}

} // namespace app
