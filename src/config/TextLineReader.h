#pragma once
// Reads an open file as DOS text, in pieces of at most LineSize - 1
// characters: carriage returns are dropped, a line feed ends a piece (and is
// kept at its end), and Ctrl-Z ends the text.
#include <cstddef>
#include <cstdint>

#include "fileio/DiskFile.h"

namespace config {

class TextLineReader {
public:
    static constexpr size_t LineSize = 512;
    static constexpr uint8_t EndOfText = 26;

    explicit TextLineReader(fileio::DiskFile& file) : file_(file) {}

    // The next piece, zero-terminated, into line, and its length; 0 at the
    // end of the text. A zero byte of the file stays in the piece.
    size_t readLine(char (&line)[LineSize]);

private:
    // The next byte of the file, or -1 at its end.
    int nextByte();

    fileio::DiskFile& file_;
    uint8_t buffer_[LineSize] = {};
    uint16_t filled_ = 0;
    uint16_t position_ = 0;
    bool ended_ = false;
};

} // namespace config
