#pragma once
// The platform's comparison of file contents: the files of each name group
// split into sets of identical bytes, read on the threads the platform
// reads directories ahead with (TWINHUNT_READAHEAD). A file whose size no
// other file of its group has is never opened; each file is read at most
// twice, and at most once in a class of up to 64 files of one size (fewer
// when the descriptor limit is low). A file is compared only while it is
// the one the tables list (identity when known, size, date and time); one
// that changed or can't be read is in no set. The groups are compared in any
// order; the result is the same. The caller may stop it (at a key, as a
// build stops): the groups whose every file was decided keep their sets.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/DosServices.h"

namespace dos {

struct ContentFile {
    std::string_view directory; // DOS directory, ending with a backslash
    std::string_view name;      // 8.3 name
    ListedEntry listed;         // as the tables recorded it
    uint64_t size = 0;          // its size in bytes as the tables hold it (tables of an earlier
                                // version hold 4 GiB and more as 4,294,967,295: then the files'
                                // sizes on the disk part them)
};

struct ContentComparison {
    // Per file: 0 in no set, else its set within its group, numbered from 1
    // in the order of the sets' first files.
    std::vector<uint32_t> sets;
    // Per group: whether every one of its files was decided.
    std::vector<bool> compared;
    uint64_t unreadable = 0; // files that could not be read or changed
    bool stopped = false;    // by the caller
};

// Asked on the caller's thread, some twenty times a second, with how many of
// the files to be read are decided, of how many: true stops the comparison.
using ContentProgress = std::function<bool(uint64_t decided, uint64_t toRead)>;

// groupStarts: the first file of each group, ascending; a group runs to the
// next one's start (the last to the end of files).
ContentComparison compareContents(const std::vector<ContentFile>& files, const std::vector<size_t>& groupStarts,
                                  const ContentProgress& progress = {});

// Per file: whether it is still the one the tables list (identity when
// known, size, date and time), as a comparison would open it; no contents
// are read. A set proven earlier holds only for files that are.
std::vector<bool> stillListed(const std::vector<ContentFile>& files);

} // namespace dos
