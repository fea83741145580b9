/*
 * Sets up the screen, then the path window, then the list, which is given a pointer to that window
 * and so must be made after it.
 */
#include "support/FuzzList.h"

using namespace list;

using namespace screen;

namespace fuzzsupport {

FuzzList::FuzzList() {
    owner_.setup(KeepCurrentMode, 0x71, 0x1F);
    pathWindow_ = std::make_unique<TextWindow>("Path:", windowSize(4, 76), windowPosition(2, 2), 0x1E);
    pathWindow_->draw();
    list_ = std::make_unique<DupeList>(pathWindow_.get(), "header", windowPosition(6, 2), windowSize(18, 46),
                                       "C:\\TWINHUNT.EXE");
    list_->setCapacity(30, 50);
    list_->show();
}

} // namespace fuzzsupport
