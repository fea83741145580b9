#pragma once
// The live find first / find next searches. A search's results are fixed at
// find first; the disk transfer area holds its number and how far it got in
// the bytes DOS reserves for the search. The table is bounded: a finished
// search leaves at once, and when it is full the least recently used search
// makes room (a later find next on it reports no more files).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DosServices.h"

namespace dosfs {

struct SearchResult {
    uint8_t attribute = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t size = 0;
    uint64_t wholeSize = 0; // size is capped at 32 bits
    char name[13] = {};
    dos::EntryIdentity identity;
    std::string_view hostName; // the entry's real name, kept by the search's holder
};

class SearchTable {
public:
    static constexpr size_t Capacity = 128;

    // Ends any search the area still holds, then starts one over the results
    // and fills the area with the first; ErrorFileNotFound when there is none.
    // holder keeps the results' host names while the search lasts.
    int start(std::vector<SearchResult> results, dos::DirectorySearch& area,
              std::shared_ptr<const void> holder = nullptr);
    // The next result, or ErrorNoMoreFiles (also for an area of no live search).
    int next(dos::DirectorySearch& area);
    // The identity of the result the area was last filled with; false when
    // it holds none (or a search started since took its slot).
    bool lastIdentity(const dos::DirectorySearch& area, dos::EntryIdentity& identity) const;
    // Its host name likewise.
    bool lastHostName(const dos::DirectorySearch& area, std::string& hostName) const;
    // Its whole size likewise.
    bool lastWholeSize(const dos::DirectorySearch& area, uint64_t& size) const;
    void clear();
    size_t liveSearches() const;

private:
    struct Search {
        uint32_t serial = 0; // 0: the slot is free
        uint64_t lastUse = 0;
        std::vector<SearchResult> results;
        std::shared_ptr<const void> holder;
    };
    Search* searchOf(const dos::DirectorySearch& area);
    void fill(dos::DirectorySearch& area, const Search& search, size_t slot, uint32_t position);

    // What each slot last filled an area with, kept past the search's end.
    struct Filled {
        uint32_t serial = 0;
        uint32_t position = 0;
        dos::EntryIdentity identity;
        uint64_t wholeSize = 0;
        std::string hostName;
    };
    const Filled* lastFilled(const dos::DirectorySearch& area) const;
    std::array<Search, Capacity> searches_{};
    std::array<Filled, Capacity> filled_{};
    uint32_t nextSerial_ = 1;
    uint64_t clock_ = 0;
};

} // namespace dosfs
