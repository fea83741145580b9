/*
 * Decides which entry of a directory a path component names, working from the host names alone. A
 * Matcher made for one call remembers what isShown answered and the 8.3 names once they are
 * assigned, so neither is worked out twice. matchComponent tries unsalted 8.3 names first, then
 * salted aliases, then host names; shortNameAmong goes the other way, from a host name to its 8.3
 * name. The assignment over the whole directory is made only when the unsalted names don't settle
 * the question.
 */
#include "platform/dos/ComponentMatch.h"

#include <algorithm>
#include <numeric>

#include "platform/dos/ShortName.h"
#include "platform/dos/ShortNameAssignment.h"

namespace dosfs {

namespace {

// Holds references to the caller's names and callback, so it must not outlive the call that made
// it.
class Matcher {
public:
    Matcher(const std::vector<std::string>& names, const std::function<bool(size_t)>& isShown)
        : names_(names), isShown_(isShown), shown_(names.size(), Unknown) {}

    bool shown(size_t i) {
        if (shown_[i] == Unknown) shown_[i] = isShown_(i) ? Yes : No;
        return shown_[i] == Yes;
    }

    // The shown entry that holds `name` as its own 8.3 name before salting,
    // by precedence: the exact host name, the smallest plain one, the smallest.
    std::optional<size_t> holderOf(const std::string& name) {
        std::optional<size_t> best;
        // Ranks run from 0 to 2, so 3 lets the first candidate in by rank alone, and names_[*best]
        // isn't read while best is empty.
        int bestRank = 3;
        const bool alias = isAliasShaped(name);
        for (size_t i = 0; i < names_.size(); ++i) {
            const std::string& host = names_[i];
            // Only a plain name in some letter case, or a long name's alias, can be it.
            bool plain = true;
            if (!alias) {
                if (!equalIgnoringAsciiCase(host, name)) continue;
            } else if ((plain = isPlainShortName(host)) ? !equalIgnoringAsciiCase(host, name)
                                                         : aliasShortName(host, 0) != name) {
                continue;
            }
            // Asked after the name tests, so that only entries able to hold the name cost a
            // question.
            if (!shown(i)) continue;
            const int rank = host == name ? 0 : plain ? 1 : 2;
            // For README, a host entry README ranks 0 and readme ranks 1, so README wins in either
            // order. Of Readme and readme, both rank 1, Readme wins as the smaller in byte order.
            if (rank < bestRank || (rank == bestRank && host < names_[*best])) {
                best = i;
                bestRank = rank;
            }
        }
        return best;
    }

    // Every shown entry's 8.3 name, as the listing of the directory gives them.
    const std::vector<std::string>& assigned() {
        // An empty vector means not worked out yet. Afterwards there is one slot for each name,
        // left empty for an entry that isn't shown.
        if (!assigned_.empty() || names_.empty()) return assigned_;
        std::vector<size_t> order;
        for (size_t i = 0; i < names_.size(); ++i)
            if (shown(i)) order.push_back(i);
        // Byte order is also what DirectoryListing::read hands to assignShortNames.
        std::sort(order.begin(), order.end(), [this](size_t a, size_t b) { return names_[a] < names_[b]; });
        std::vector<std::string> sorted;
        sorted.reserve(order.size());
        for (size_t i : order) sorted.push_back(names_[i]);
        std::vector<std::string> shortNames = assignShortNames(sorted);
        assigned_.assign(names_.size(), std::string());
        for (size_t k = 0; k < order.size(); ++k) assigned_[order[k]] = std::move(shortNames[k]);
        return assigned_;
    }

    std::string shortNameOfEntry(size_t i) {
        std::string own = shortNameOf(names_[i]);
        // A host name that is its own 8.3 name ranks 0 in holderOf and can't lose it, so the
        // search is skipped.
        if (names_[i] == own || holderOf(own) == i) return own;
        return assigned()[i]; // lost its name to a sibling: salted
    }

private:
    enum Known : signed char { Unknown = -1, No = 0, Yes = 1 };
    const std::vector<std::string>& names_;
    const std::function<bool(size_t)>& isShown_;
    std::vector<signed char> shown_;
    std::vector<std::string> assigned_;
};

std::optional<size_t> exactly(const std::vector<std::string>& names, std::string_view hostName, Matcher& matcher) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == hostName) return matcher.shown(i) ? std::optional<size_t>(i) : std::nullopt;
    return std::nullopt;
}

} // namespace

bool isAliasShaped(std::string_view shortName) { return shortName.size() >= 2 && shortName[1] == '~'; }

std::optional<std::string> shortNameAmong(const std::vector<std::string>& names, std::string_view hostName,
                                          const std::function<bool(size_t)>& isShown) {
    Matcher matcher(names, isShown);
    std::optional<size_t> found = exactly(names, hostName, matcher);
    if (!found) return std::nullopt;
    return matcher.shortNameOfEntry(*found);
}

std::optional<ComponentMatch> matchComponent(const std::vector<std::string>& names, std::string_view component,
                                             const std::function<bool(size_t)>& isShown) {
    Matcher matcher(names, isShown);
    const std::string upper = upperAscii(component);
    if (isPlainShortName(upper)) {
        if (auto holder = matcher.holderOf(upper)) return ComponentMatch{*holder, upper};
        // Nobody's own name: perhaps a salted alias.
        if (isAliasShaped(upper)) {
            const auto& assigned = matcher.assigned();
            // The empty slots of entries that aren't shown can't match, since an alias-shaped name
            // has at least two characters.
            for (size_t i = 0; i < assigned.size(); ++i)
                if (assigned[i] == upper) return ComponentMatch{i, upper};
        }
    }
    std::optional<size_t> found = exactly(names, component, matcher);
    if (!found) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (!equalIgnoringAsciiCase(names[i], component) || !matcher.shown(i)) continue;
            // A second shown entry that differs only in letter case makes the component ambiguous,
            // and then it names nothing.
            if (found) return std::nullopt;
            found = i;
        }
    }
    if (!found) return std::nullopt;
    return ComponentMatch{*found, matcher.shortNameOfEntry(*found)};
}

} // namespace dosfs
