// A component looked up from a directory's names alone must name the entry
// the whole listing would, asking about as few entries as it can.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/dos/ComponentMatch.h"
#include "platform/dos/ShortName.h"
#include "platform/dos/ShortNameAssignment.h"

namespace {

// The two lists run in parallel: shortNames[i] is the 8.3 name of names[i], so nothing may reorder
// one without the other.
struct Model {
    std::vector<std::string> names, shortNames; // shown entries in byte order
};

Model listingOf(const std::vector<std::string>& names, const std::set<std::string>& hidden) {
    Model model;
    // Hidden entries go out before any short name is given, so an entry that isn't shown can't
    // take a name from one that is.
    for (const auto& name : names)
        if (!hidden.count(name)) model.names.push_back(name);
    // Sorting must come before the assignment, because which of two colliding names keeps the
    // plain 8.3 form depends on the order: of CASE.txt and Case.txt the first gets CASE.TXT.
    std::sort(model.names.begin(), model.names.end());
    model.shortNames = dosfs::assignShortNames(model.names);
    return model;
}

// The listing's own rule: the 8.3 name, then the exact host name, then the
// only host name equal ignoring ASCII case.
std::optional<std::pair<std::string, std::string>> modelMatch(const Model& model, const std::string& component) {
    const std::string upper = dosfs::upperAscii(component);
    // Each rule gets a whole pass of its own. In one shared pass an early entry matching by a
    // weaker rule would beat a later one matching by a stronger rule.
    for (size_t i = 0; i < model.names.size(); ++i)
        if (model.shortNames[i] == upper) return std::make_pair(model.names[i], model.shortNames[i]);
    for (size_t i = 0; i < model.names.size(); ++i)
        if (model.names[i] == component) return std::make_pair(model.names[i], model.shortNames[i]);
    std::optional<std::pair<std::string, std::string>> found;
    for (size_t i = 0; i < model.names.size(); ++i) {
        if (!dosfs::equalIgnoringAsciiCase(model.names[i], component)) continue;
        // A second match makes the component ambiguous, and it then names nothing: "my file.txt"
        // beside only "My File.txt" and "MY FILE.TXT" finds neither.
        if (found) return std::nullopt;
        found = std::make_pair(model.names[i], model.shortNames[i]);
    }
    return found;
}

TEST(DosComponentMatch, AgreesWithTheWholeListing) {
    // This alias also serves as a real host name below, once as it is and once starting with a
    // small r, so that a real name collides with the one an alias would take.
    const std::string reportAlias = dosfs::aliasShortName("Report 2024.txt", 0);
    struct Directory {
        std::vector<std::string> names;
        std::set<std::string> hidden; // not shown (a fifo, a link to a device)
    };
    const std::vector<Directory> directories = {
        {{"readme.txt", "README.TXT", "ReadMe.txt", "notes", "Long Name.txt"}, {}},
        {{"readme.txt", "ReadMe.txt"}, {}},
        {{"Report 2024.txt", "report 2024.TXT", "REPORT 2024.txt"}, {}},
        {{"Report 2024.txt", "report 2024.TXT", reportAlias}, {}},
        {{"Report 2024.txt", "report 2024.TXT", "r" + reportAlias.substr(1)}, {}},
        {{"Report 2024.txt", "report 2024.TXT"}, {"Report 2024.txt"}},
        {{"My File.txt", "MY FILE.TXT", "my file.txt", "CASE.txt", "Case.txt"}, {}},
        {{"CON", "con.txt", "Con", "aux.c"}, {}},
        {{"fifo", "FIFO", "plain.txt"}, {"FIFO"}},
        {{".bashrc", ".BASHRC", "b~jhzg88"}, {}},
        {{"archive.tar.gz", "ARCHIVE.TAR.GZ", "a.b.c"}, {"archive.tar.gz"}},
    };
    for (const auto& directory : directories) {
        const Model model = listingOf(directory.names, directory.hidden);
        // None of the directories holds these three names, so failed lookups are compared as well.
        std::vector<std::string> components = {"nothing", "NOTHING.TXT", "Z~000000.TXT"};
        for (const auto& name : directory.names) {
            components.push_back(name);
            components.push_back(dosfs::upperAscii(name));
            // Salts that the assignment didn't use are asked for too; the model decides whether
            // such a name means anything.
            for (unsigned salt = 0; salt < 3; ++salt) components.push_back(dosfs::aliasShortName(name, salt));
        }
        for (const auto& shortName : model.shortNames) components.push_back(shortName);
        // Entries in another order than the kernel may give them.
        std::vector<std::string> names = directory.names;
        // The indexes now differ from the model's, which is why the results are compared by name
        // and not by position.
        std::reverse(names.begin(), names.end());
        for (const auto& component : components) {
            auto shown = [&](size_t i) { return !directory.hidden.count(names[i]); };
            auto match = dosfs::matchComponent(names, component, shown);
            auto expected = modelMatch(model, component);
            ASSERT_EQ(match.has_value(), expected.has_value()) << directory.names[0] << " / " << component;
            // Both are empty here, since the assertion above has compared them, and an empty
            // result must not be dereferenced.
            if (!match) continue;
            EXPECT_EQ(names[match->index], expected->first) << component;
            EXPECT_EQ(match->shortName, expected->second) << component;
        }
        // The other direction: the short name worked out for one entry must be the one the full
        // assignment gives it.
        for (size_t i = 0; i < model.names.size(); ++i) {
            auto shown = [&](size_t k) { return !directory.hidden.count(names[k]); };
            EXPECT_EQ(dosfs::shortNameAmong(names, model.names[i], shown), model.shortNames[i]) << model.names[i];
        }
    }
}

TEST(DosComponentMatch, AsksOnlyAboutEntriesThatCanBeIt) {
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) names.push_back("file number " + std::to_string(i) + ".txt");
    names.push_back("Twinhunt.ini");
    names.push_back("PLAIN.TXT");
    struct Case {
        std::string component;
        std::vector<std::string> asked;
        bool found;
    };
    // The asked entries are compared as an exact list, so a needless question or a repeated one
    // fails the test. DUPES.IDX resembles no entry and must be refused without a single question.
    const std::vector<Case> cases = {
        {"TWINHUNT.INI", {"Twinhunt.ini"}, true},
        {"DUPES.IDX", {}, false},
        {"plain.txt", {"PLAIN.TXT"}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        // Records each entry asked about and calls it shown, so a lookup fails only by its name.
        auto shown = [&](size_t i) {
            asked.push_back(names[i]);
            return true;
        };
        EXPECT_EQ(dosfs::matchComponent(names, c.component, shown).has_value(), c.found) << c.component;
        EXPECT_EQ(asked, c.asked) << c.component;
    }
}

} // namespace
