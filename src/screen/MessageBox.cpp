// The modal box: shown, answered with one key and taken away again.
#include "screen/MessageBox.h"

#include <cstring>

#include "screen/PopupWindow.h"
#include "screen/TextWindow.h"

namespace screen {

namespace {

// Ten rows by sixty columns: the message line inside the frame.
constexpr uint16_t BoxSize = 0x0A00 | (MessageBox::MessageColumns + 2);
constexpr int BoxLeft = 10;
constexpr int PromptRow = 6;

} // namespace

MessageBox::MessageBox(const char* title, const char* message, const char* prompt)
    : MessageBox(title, message, nullptr, prompt) {}

MessageBox::MessageBox(const char* title, const char* message, const char* detail, const char* prompt) {
    const int top = currentState().rows <= 25 ? 8 : 17;
    PopupWindow box(title, BoxSize, windowPosition(top, BoxLeft), windowAttribute);
    box.popUp();

    const uint8_t width = box.innerColumns();
    const auto messageRow = static_cast<uint8_t>(box.innerRows() / 2 - (detail ? 1 : 0));
    auto centred = [&](uint8_t row, const char* text) {
        const size_t length = std::strlen(text);
        box.putText(row, static_cast<uint8_t>(length > width ? 0 : (width - length) / 2), text, box.attribute());
    };
    centred(messageRow, message);
    if (detail) centred(static_cast<uint8_t>(messageRow + 1), detail);
    box.putText(PromptRow, 0, prompt, box.attribute());

    key_ = readKey();
    box.restoreUnder();
}

} // namespace screen
