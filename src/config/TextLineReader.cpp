/*
 * Turns blocks of the file into lines: nextByte refills the buffer and readLine builds
 * zero-terminated pieces from its bytes.
 */
#include "config/TextLineReader.h"

namespace config {

int TextLineReader::nextByte() {
    // The end is final: after a Ctrl-Z, later calls deliver nothing even if bytes remain.
    if (ended_) return -1;
    if (position_ == filled_) {
        filled_ = file_.read(sizeof buffer_, buffer_);
        position_ = 0;
        if (filled_ == 0) {
            ended_ = true;
            return -1;
        }
    }
    uint8_t byte = buffer_[position_++];
    if (byte == EndOfText) {
        ended_ = true;
        return -1;
    }
    return byte;
}

size_t TextLineReader::readLine(char (&line)[LineSize]) {
    size_t length = 0;
    // A line over 511 characters continues in the next call.
    while (length < LineSize - 1) {
        int byte = nextByte();
        if (byte < 0) break;
        if (byte == '\r') continue;
        line[length++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    line[length] = '\0';
    return length;
}

} // namespace config
