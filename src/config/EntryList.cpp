/*
 * Links entries at the tail and finds them by position, starting from a cached node where that
 * helps. The list owns its items and deletes them with their nodes.
 */
#include "config/EntryList.h"

#include <limits>
#include <new>

namespace config {

EntryList::~EntryList() { release(); }

int EntryList::append(ConfigEntry* item) {
    // The count is 16 bits wide, so an item beyond 32767 is refused instead of overflowing it.
    if (count_ == std::numeric_limits<int16_t>::max()) return 1;
    ListNode* node = new (std::nothrow) ListNode;
    if (!node) return 1;
    node->item = item;
    if (last_)
        last_->next = node;
    else
        first_ = cachedNode_ = node;
    last_ = current_ = node;
    ++count_;
    return 0;
}

ConfigEntry* EntryList::entryAt(int16_t position) {
    if (position < 0 || position >= count_) return nullptr;
    int16_t index = 0;
    ListNode* node = first_;
    // Links lead only forward: with position 5 cached, 7 takes two steps, while 3 has to start
    // from the first node.
    if (cachedNode_ && cachedIndex_ <= position) {
        index = cachedIndex_;
        node = cachedNode_;
    }
    while (index < position) {
        node = node->next;
        ++index;
    }
    cachedIndex_ = index;
    cachedNode_ = node;
    return node->item;
}

void EntryList::release() {
    current_ = first_;
    while (current_) {
        ListNode* next = current_->next;
        delete current_->item;
        delete current_;
        current_ = next;
    }
    first_ = last_ = cachedNode_ = nullptr;
    count_ = 0;
    cachedIndex_ = 0;
}

} // namespace config
