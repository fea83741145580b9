#include "builder/NormalizePath.h"

#include <cstring>

#include "builder/SearchPath.h"
#include "platform/AsciiCase.h"

namespace builder {

namespace {

// A bounded text under construction; anything that does not fit marks it
// as overflowed instead of being written.
class PathText {
public:
    void append(const char* text, size_t length) {
        if (length > Capacity - length_) {
            overflow_ = true;
            return;
        }
        std::memcpy(text_ + length_, text, length);
        length_ += length;
        text_[length_] = '\0';
    }
    void append(char c) { append(&c, 1); }
    // Cuts out count characters at position; the rest moves up.
    void cut(size_t position, size_t count) {
        std::memmove(text_ + position, text_ + position + count, length_ - position - count + 1);
        length_ -= count;
    }
    // The first place of text that forms a whole path component after a
    // backslash: "\.." followed by a backslash or the end, likewise "\.".
    const char* findComponent(const char* component) const {
        const size_t length = std::strlen(component);
        for (const char* place = std::strstr(text_, component); place; place = std::strstr(place + 1, component)) {
            const char next = place[length];
            if (next == '\0' || next == '\\') return place;
        }
        return nullptr;
    }
    char* text() { return text_; }
    size_t length() const { return length_; }
    bool overflowed() const { return overflow_; }

private:
    // The longest sensible input: drive, a 63-character current directory
    // and a 199-character setting item, with room to spare.
    static constexpr size_t Capacity = 300;
    char text_[Capacity + 1] = {};
    size_t length_ = 0;
    bool overflow_ = false;
};

constexpr size_t RootBackslash = 2; // "X:\"

void removeParentReferences(PathText& path) {
    while (const char* place = path.findComponent("\\..")) {
        const size_t at = static_cast<size_t>(place - path.text());
        size_t from = at;
        // The parent of the root is the root: a reference right after it
        // simply goes.
        if (at > RootBackslash) {
            from = at - 1;
            while (from > RootBackslash && path.text()[from] != '\\') --from;
        }
        path.cut(from, at + 3 - from);
    }
}

void removeCurrentReference(PathText& path) {
    if (const char* place = path.findComponent("\\.")) path.cut(static_cast<size_t>(place - path.text()), 2);
}

} // namespace

char* normalizePath(char* destination, const char* source, const DriveQueries& drives, size_t maxLength) {
    destination[0] = '\0';
    size_t sourceLength = std::strlen(source);

    char drive;
    if (sourceLength >= 2 && source[1] == ':') {
        if (sourceLength == 3 && source[2] == '\\') {
            for (int i = 0; i < 3; ++i) destination[i] = asciiUpper(source[i]);
            destination[3] = '\0';
            return destination;
        }
        drive = asciiUpper(source[0]);
        source += 2;
        sourceLength -= 2;
    } else {
        drive = static_cast<char>('A' + drives.currentDrive());
    }

    const bool absolute = sourceLength > 0 && source[0] == '\\';
    if (sourceLength > 0 && source[sourceLength - 1] == '\\') --sourceLength;

    PathText path;
    path.append(drive);
    path.append(":\\", 2);
    if (absolute) {
        if (sourceLength > 0) path.append(source + 1, sourceLength - 1);
    } else {
        char current[64] = {};
        if (drive >= 'A' && drive <= 'Z' &&
            drives.currentDirectory(static_cast<uint8_t>(drive - 'A' + 1), current)) {
            current[sizeof current - 1] = '\0';
            path.append(current, std::strlen(current));
        }
        if (path.text()[path.length() - 1] != '\\') path.append('\\');
        path.append(source, sourceLength);
    }
    if (path.overflowed()) return destination;

    removeParentReferences(path);
    removeCurrentReference(path);
    if (path.length() > maxLength || path.length() > SearchPathSize - 1) return destination;

    for (size_t i = 0; i <= path.length(); ++i) destination[i] = asciiUpper(path.text()[i]);
    return destination;
}

} // namespace builder
