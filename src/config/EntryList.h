#pragma once
// The settings in the order they were added, singly linked. Positional access
// remembers the node it reached last, so walking by increasing position costs
// one step per entry.
#include <cstdint>

#include "config/ConfigEntry.h"

namespace config {

struct ListNode {
    ListNode* next = nullptr;
    ConfigEntry* item = nullptr;
};

class EntryList {
public:
    EntryList() = default;
    ~EntryList();
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    // Takes ownership of item: 0, or 1 when no memory for the node (the item
    // then stays the caller's).
    int append(ConfigEntry* item);
    int16_t count() const { return count_; }
    // The item at position, or null when position is not below count.
    ConfigEntry* entryAt(int16_t position);
    // Releases every node and item; the list is empty afterwards.
    void release();

private:
    ListNode* first_ = nullptr;
    ListNode* last_ = nullptr;
    int16_t count_ = 0;
    ListNode* current_ = nullptr;
    int16_t cachedIndex_ = 0;
    ListNode* cachedNode_ = nullptr;
};

} // namespace config
