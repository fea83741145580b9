#pragma once
// A framed window with a title in its top border and an inner text area.
#include <cstddef>
#include <cstdint>

#include "screen/Screen.h"

namespace screen {

// Attribute of the inside of every window made from now on.
extern uint8_t windowAttribute;
void setWindowAttribute(uint8_t attribute);

// Packed geometry words.
constexpr uint16_t windowPosition(int top, int left) { return static_cast<uint16_t>(top << 8 | left); }
constexpr uint16_t windowSize(int height, int width) { return static_cast<uint16_t>(height << 8 | width); }

class TextWindow : public Screen {
public:
    // size: height value H << 8 | width W; position: top << 8 | left.
    TextWindow(const char* title, uint16_t size, uint16_t position, uint8_t attribute);
    ~TextWindow() override;

    void draw();
    void setTitle(const char* text); // null: redraw the present title
    // The buffer a caller keeps a title in to put it back later: no window
    // shows a longer one.
    static constexpr size_t TitleSize = 80;
    void copyTitle(char* buffer, size_t bufferSize) const;
    void moveTo(uint8_t row, uint8_t column);
    void clearInside();
    void putText(uint8_t row, uint8_t column, const char* text, uint8_t attribute);
    void putFormatted(uint8_t row, uint8_t column, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void scrollInside(int direction, uint8_t lines); // 0 up, else down
    void writeLine(const char* text);
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    uint8_t top() const { return top_; }
    uint8_t left() const { return left_; }
    uint8_t height() const { return height_; }
    uint8_t width() const { return width_; }
    uint8_t innerRows() const { return innerRows_; }
    uint8_t innerColumns() const { return innerColumns_; }
    uint8_t attribute() const { return attribute_; }
    uint8_t cursorRow() const { return cursorRow_; }
    uint8_t cursorColumn() const { return cursorColumn_; }
    bool shown() const { return shown_ != 0; }
    const char* title() const { return title_ ? title_ : ""; }

protected:
    char* title_ = nullptr;
    uint8_t top_ = 0;
    uint8_t left_ = 0;
    uint8_t height_ = 0;
    uint8_t width_ = 0;
    uint8_t innerRows_ = 0;
    uint8_t innerColumns_ = 0;
    uint8_t attribute_ = 0;
    uint8_t cursorRow_ = 0;
    uint8_t cursorColumn_ = 0;
    uint8_t shown_ = 0;
};

} // namespace screen
