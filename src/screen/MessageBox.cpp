// The modal box: shown, answered with one key and taken away again.
#include "screen/MessageBox.h"

#include <cstring>

#include "screen/PopupWindow.h"
#include "screen/TextWindow.h"

namespace {

// Ten rows by sixty columns: the message line inside the frame.
constexpr uint16_t BoxSize = 0x0A00 | (MessageBox::MessageColumns + 2);
constexpr int BoxLeft = 10;
constexpr int PromptRow = 6;

} // namespace

MessageBox::MessageBox(const char* title, const char* message, const char* prompt) {
    const int top = currentState().rows <= 25 ? 8 : 17;
    PopupWindow box(title, BoxSize, windowPosition(top, BoxLeft), windowAttribute);
    box.popUp();

    const size_t length = std::strlen(message);
    const uint8_t width = box.innerColumns();
    const uint8_t messageRow = static_cast<uint8_t>(box.innerRows() / 2);
    const auto column = static_cast<uint8_t>(length > width ? 0 : (width - length) / 2);
    box.putText(messageRow, column, message, box.attribute());
    box.putText(PromptRow, 0, prompt, box.attribute());

    key_ = readKey();
    box.restoreUnder();
}
