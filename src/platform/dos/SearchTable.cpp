/*
 * Keeps the results of directory searches between calls, in a fixed number of slots. The caller's
 * area carries serial, position and slot, by which next finds its search again. start picks a slot
 * and fills in the first result, next the following ones, and a search is freed as soon as its
 * last result is handed out. What was last filled in is kept apart for each slot, so the last...
 * queries still answer after that.
 */
#include "platform/dos/SearchTable.h"

#include <cstring>

#include "platform/ByteFields.h"

namespace dosfs {

// Reserved bytes: 00h-03h serial, 04h-07h position of the next result, 08h slot.

SearchTable::Search* SearchTable::searchOf(const dos::DirectorySearch& area) {
    uint32_t serial = readLittle32(area.bytes);
    size_t slot = area.bytes[8];
    // Serial 0 marks a free slot, so a zeroed area finds nothing. A differing serial means the
    // slot has gone to another search since.
    if (serial == 0 || slot >= Capacity || searches_[slot].serial != serial) return nullptr;
    return &searches_[slot];
}

// position must be below the number of results; the area gets the one after it, where next goes
// on.
void SearchTable::fill(dos::DirectorySearch& area, const Search& search, size_t slot, uint32_t position) {
    const SearchResult& result = search.results[position];
    // Every byte from the attribute on is written below.
    std::memset(area.bytes, 0, dos::DirectorySearch::AttributeOffset);
    writeLittle32(area.bytes, search.serial);
    writeLittle32(area.bytes + 4, position + 1);
    area.bytes[8] = static_cast<uint8_t>(slot);
    area.bytes[dos::DirectorySearch::AttributeOffset] = result.attribute;
    writeLittle16(area.bytes + dos::DirectorySearch::TimeOffset, result.time);
    writeLittle16(area.bytes + dos::DirectorySearch::DateOffset, result.date);
    writeLittle32(area.bytes + dos::DirectorySearch::SizeOffset, result.size);
    // 13 bytes from 1Eh: the name of at most 12 characters and its terminator.
    std::memcpy(area.bytes + dos::DirectorySearch::NameOffset, result.name, sizeof result.name);
    area.bytes[sizeof area.bytes - 1] = 0;
    // Copied, because the search and its results may be freed right after this call.
    Filled& filled = filled_[slot];
    filled.serial = search.serial;
    filled.position = position + 1;
    filled.identity = result.identity;
    filled.wholeSize = result.wholeSize;
    filled.hostName.assign(result.hostName);
}

const SearchTable::Filled* SearchTable::lastFilled(const dos::DirectorySearch& area) const {
    const uint32_t serial = readLittle32(area.bytes);
    const size_t slot = area.bytes[8];
    if (serial == 0 || slot >= Capacity) return nullptr;
    const Filled& filled = filled_[slot];
    // An area copied after the first result holds position 1; once next has filled in the second,
    // the slot holds 2 and the copy no longer matches.
    if (filled.serial != serial || filled.position != readLittle32(area.bytes + 4)) return nullptr;
    return &filled;
}

bool SearchTable::lastIdentity(const dos::DirectorySearch& area, dos::EntryIdentity& identity) const {
    const Filled* filled = lastFilled(area);
    if (filled) identity = filled->identity;
    return filled != nullptr;
}

bool SearchTable::lastHostName(const dos::DirectorySearch& area, std::string& hostName) const {
    const Filled* filled = lastFilled(area);
    if (filled) hostName = filled->hostName;
    return filled != nullptr;
}

bool SearchTable::lastWholeSize(const dos::DirectorySearch& area, uint64_t& size) const {
    const Filled* filled = lastFilled(area);
    if (filled) size = filled->wholeSize;
    return filled != nullptr;
}

int SearchTable::start(std::vector<SearchResult> results, dos::DirectorySearch& area,
                       std::shared_ptr<const void> holder) {
    // A new search in an area that still names a live one ends that one first, which also frees
    // its slot for the choice below.
    if (Search* old = searchOf(area)) *old = Search{};
    if (results.empty()) {
        // With the serial zeroed, a later next on this area reports no more files.
        std::memset(area.bytes, 0, dos::DirectorySearch::AttributeOffset);
        return dos::ErrorFileNotFound;
    }
    // The first free slot, else the one used longest ago: with last uses 5, 3 and 9 and none free,
    // the second. The search pushed out gets no more files from next.
    size_t slot = 0;
    for (size_t i = 0; i < Capacity; ++i) {
        if (searches_[i].serial == 0) {
            slot = i;
            break;
        }
        if (searches_[i].lastUse < searches_[slot].lastUse) slot = i;
    }
    Search& search = searches_[slot];
    search.serial = nextSerial_++;
    // After a wrap, 0 is skipped, since it stands for a free slot.
    if (nextSerial_ == 0) nextSerial_ = 1;
    search.lastUse = ++clock_;
    search.results = std::move(results);
    search.holder = std::move(holder);
    fill(area, search, slot, 0);
    // The only result is already in the area, so the slot and the holder are released at once.
    if (search.results.size() == 1) search = Search{};
    return 0;
}

int SearchTable::next(dos::DirectorySearch& area) {
    Search* search = searchOf(area);
    if (!search) return dos::ErrorNoMoreFiles;
    uint32_t position = readLittle32(area.bytes + 4);
    // The position comes from the caller's area, so it is checked before it is used as an index.
    if (position >= search->results.size()) {
        *search = Search{};
        return dos::ErrorNoMoreFiles;
    }
    search->lastUse = ++clock_;
    size_t slot = area.bytes[8];
    fill(area, *search, slot, position);
    // Of three results, the call at position 2 frees the search; the call after it finds none and
    // reports no more files.
    if (position + 1 == search->results.size()) *search = Search{};
    return 0;
}

// The serial counter and the clock run on, so areas filled before don't match searches started
// later.
void SearchTable::clear() {
    for (auto& search : searches_) search = Search{};
    for (auto& filled : filled_) filled = Filled{};
}

// Searches with results still to hand out; one that had a single result is never among them.
size_t SearchTable::liveSearches() const {
    size_t count = 0;
    for (const auto& search : searches_)
        if (search.serial != 0) ++count;
    return count;
}

} // namespace dosfs
