#pragma once
// A window that saves the cells it covers and puts them back when it closes.
#include "screen/TextWindow.h"

namespace screen {

class PopupWindow : public TextWindow {
public:
    PopupWindow(const char* title, uint16_t size, uint16_t position, uint8_t attribute);
    ~PopupWindow() override;

    void popUp();
    void restoreUnder();

private:
    bios::TextCell* saveArea_ = nullptr;
};

} // namespace screen
