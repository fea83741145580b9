#include "platform/dos/ShortNameAssignment.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/ShortName.h"

namespace dosfs {

std::vector<std::string> assignShortNames(const std::vector<std::string>& hostNames) {
    const size_t count = hostNames.size();
    std::vector<std::string> names(count);
    std::vector<bool> plain(count);
    std::unordered_map<std::string, size_t> holder; // name -> index of the entry keeping it
    holder.reserve(count * 2);
    std::vector<size_t> contested;

    for (size_t i = 0; i < count; ++i) {
        plain[i] = isPlainShortName(hostNames[i]);
        names[i] = plain[i] ? upperAscii(hostNames[i]) : aliasShortName(hostNames[i], 0);
        auto [it, inserted] = holder.emplace(names[i], i);
        if (inserted) continue;
        // Names arrive in byte order, so the earlier holder sorts first.
        size_t current = it->second;
        auto rank = [&](size_t k) { return hostNames[k] == names[k] ? 0 : plain[k] ? 1 : 2; };
        if (rank(i) < rank(current)) {
            it->second = i;
            contested.push_back(current);
        } else {
            contested.push_back(i);
        }
    }
    if (contested.empty()) return names;

    std::unordered_set<std::string> taken;
    taken.reserve(holder.size() + contested.size());
    for (const auto& entry : holder) taken.insert(entry.first);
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

} // namespace dosfs
