#include "platform/dos/ShortNameAssignment.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_set>

#include "platform/dos/ShortName.h"

namespace dosfs {

// Whether no two names are equal, by open addressing over their hashes: most
// directories have no contest at all, and this costs less than sorting them.
static bool allDistinct(const std::vector<std::string>& names) {
    size_t capacity = 16;
    while (capacity < names.size() * 2) capacity <<= 1;
    constexpr uint32_t Free = UINT32_MAX;
    std::vector<uint32_t> slots(capacity, Free);
    // FNV-1a: short names are at most 12 bytes.
    auto hash = [](const std::string& name) {
        uint32_t value = 2166136261u;
        for (char c : name) value = (value ^ static_cast<unsigned char>(c)) * 16777619u;
        return value;
    };
    for (uint32_t i = 0; i < names.size(); ++i) {
        size_t at = hash(names[i]) & (capacity - 1);
        for (; slots[at] != Free; at = (at + 1) & (capacity - 1))
            if (names[slots[at]] == names[i]) return false;
        slots[at] = i;
    }
    return true;
}

std::vector<std::string> assignShortNames(const std::vector<std::string_view>& hostNames) {
    const size_t count = hostNames.size();
    std::vector<std::string> names(count);
    // 0: the host name is exactly its DOS name, 1: a plain name, 2: an alias.
    std::vector<uint8_t> rank(count);
    for (size_t i = 0; i < count; ++i) {
        if (isPlainShortName(hostNames[i])) {
            names[i] = hostNames[i];
            rank[i] = toUpperAscii(names[i]) ? 1 : 0;
        } else {
            names[i] = aliasShortName(hostNames[i], 0);
            rank[i] = hostNames[i] == names[i] ? 0 : 2;
        }
    }
    if (allDistinct(names)) return names;

    // Equal names side by side, the one that keeps its name first: by
    // precedence, then by host name (names arrive in byte order).
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (int c = names[a].compare(names[b]); c != 0) return c < 0;
        return rank[a] != rank[b] ? rank[a] < rank[b] : a < b;
    });
    std::vector<size_t> contested;
    for (size_t k = 1; k < count; ++k)
        if (names[order[k]] == names[order[k - 1]]) contested.push_back(order[k]);
    if (contested.empty()) return names;

    std::unordered_set<std::string> taken(names.begin(), names.end());
    std::sort(contested.begin(), contested.end());
    for (size_t i : contested) {
        for (unsigned suffix = 1;; ++suffix) {
            std::string candidate = aliasShortName(hostNames[i], suffix);
            if (taken.insert(candidate).second) {
                names[i] = std::move(candidate);
                break;
            }
        }
    }
    return names;
}

std::vector<std::string> assignShortNames(const std::vector<std::string>& hostNames) {
    return assignShortNames(std::vector<std::string_view>(hostNames.begin(), hostNames.end()));
}

} // namespace dosfs
