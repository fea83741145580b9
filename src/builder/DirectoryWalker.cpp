/*
 * Walks a tree recursively in one shared path buffer. Each level appends a pattern to report its
 * files, then searches again for subdirectories and appends each name for the nested call. Every
 * level cuts the buffer back to its own directory before returning, which the level above relies
 * on. A stop travels up as the result 1.
 */
#include "builder/DirectoryWalker.h"

#include <cstring>

#include "builder/SearchPath.h"

namespace builder {

namespace {

constexpr char AllEntries[] = "*.*";
constexpr size_t AllEntriesLength = sizeof AllEntries - 1;
constexpr size_t NameField = 13; // of the directory-search record

} // namespace

bool DirectoryWalker::pollStops() {
    if (stopRequested) return true;
    if (pollKeyboard == 0 || !dos::keyWaiting()) return false;
    // Of an extended key only the leading zero goes; its scan code stays.
    if (consumeKey != 0) dos::readCharacter();
    return true;
}

int DirectoryWalker::walk(char* searchPath, const char* filePattern) {
    const size_t end = std::strlen(searchPath);
    const bool addBackslash = end == 0 || searchPath[end - 1] != '\\';
    const size_t namePosition = end + (addBackslash ? 1 : 0);
    const size_t patternLength = std::strlen(filePattern);
    // Room is needed for the longer of the two patterns, as both are written here in turn. C:\A
    // with *.* needs 4 + 1 + 3 = 8 characters.
    if (namePosition + (patternLength > AllEntriesLength ? patternLength : AllEntriesLength) > maxSearchPathLength) {
        dos::passOverDirectory(searchPath, dos::PassedOverReason::TooDeep);
        return 0;
    }

    onDirectoryReached();
    if (addBackslash) searchPath[end] = '\\';
    std::memcpy(searchPath + namePosition, filePattern, patternLength + 1);

    int result = 0;
    dos::DirectorySearch record;
    int found = dos::findFirstEntering(searchPath, dos::AnyFileMask, record);
    // A directory reached before, by another path or drive, is passed over
    // (its files are recorded at their first path only), and so is one that
    // can't be read.
    if (found == dos::ErrorAccessDenied) {
        searchPath[end] = '\0';
        return 0;
    }
    for (; found == 0; found = dos::findNext(record)) {
        // Ends the path after its backslash for the call, so C:\A\*.* is passed as C:\A\.
        const char kept = searchPath[namePosition];
        searchPath[namePosition] = '\0';
        onFileFound(searchPath, record);
        searchPath[namePosition] = kept;
        if (pollStops()) {
            result = 1;
            break;
        }
    }

    if (result == 0) {
        std::memcpy(searchPath + namePosition, AllEntries, AllEntriesLength + 1);
        for (found = dos::findFirst(searchPath, dos::AttributeDirectory, record); found == 0;
             found = dos::findNext(record)) {
            const char* name = record.name();
            const size_t nameLength = strnlen(name, NameField - 1);
            // Leaves out the . and .. entries, whose walk would not descend, and plain files,
            // which this search returns as well. A name that fits may still be too long with its
            // pattern; the nested call checks that.
            if (name[0] != '.' && (record.attribute() & dos::AttributeDirectory) != 0 &&
                namePosition + nameLength <= maxSearchPathLength) {
                std::memcpy(searchPath + namePosition, name, nameLength);
                searchPath[namePosition + nameLength] = '\0';
                const int nested = walk(searchPath, filePattern);
                std::memcpy(searchPath + namePosition, AllEntries, AllEntriesLength + 1);
                // Passed on by result, since a key already consumed would not be seen by another
                // poll.
                if (nested == 1) {
                    result = 1;
                    break;
                }
            }
            if (pollStops()) {
                result = 1;
                break;
            }
        }
    }

    searchPath[end] = '\0';
    return result;
}

} // namespace builder
