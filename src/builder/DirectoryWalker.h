#pragma once
// Depth-first walk of a directory tree through the DOS directory search:
// a directory's files first, then each subdirectory's whole tree.
#include <cstddef>
#include <cstdint>

#include "builder/SearchPath.h"

#include "platform/DosServices.h"

namespace builder {

class DirectoryWalker {
public:
    virtual ~DirectoryWalker() = default;

    // searchPath: a SearchPathSize buffer holding a directory, extended in
    // place during the walk and given back unchanged. 0 when the tree was
    // walked to its end, 1 when a key (or stopRequested) ended it. Each
    // directory is entered by dos::findFirstEntering, so one that the walk
    // reached before is passed over; so is one whose search pattern would not
    // fit in the buffer (recorded as too deep).
    int walk(char* searchPath, const char* filePattern);

    // Called for every file, hidden and system ones included; directory is
    // the full directory path with its closing backslash.
    virtual void onFileFound(const char* directory, const dos::DirectorySearch& record) = 0;
    // Called as the walk reaches each directory, before it reads it.
    virtual void onDirectoryReached() {}

    // The longest search path the walk makes (at most SearchPathSize - 1):
    // DOS's unless LongPaths asks for more.
    size_t maxSearchPathLength = DosSearchPathLength;
    uint16_t pollKeyboard = 0; // look for a waiting key after every entry
    uint16_t consumeKey = 0;   // read the first character of that key

protected:
    // Set by onFileFound to end the walk as a key would.
    bool stopRequested = false;

private:
    bool pollStops();
};

} // namespace builder
