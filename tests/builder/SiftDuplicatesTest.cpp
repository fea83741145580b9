// The sift that keeps only names found more than once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "builder/SiftDuplicates.h"
#include "tables/TableRecords.h"

using namespace builder;

using namespace tables;

namespace {

struct Sifted {
    uint32_t pairs;
    std::vector<std::string> kept; // names of the surviving records, in record order
};

// names are given already in sorted order; the table refers to them in turn.
Sifted sift(const std::vector<std::string>& names, unsigned threads = 1) {
    std::vector<uint8_t> records(names.size() * IndexRecord::Size);
    for (size_t i = 0; i < names.size(); ++i)
        std::strncpy(reinterpret_cast<char*>(records.data() + i * IndexRecord::Size), names[i].c_str(), 12);
    std::vector<RecordReference> table(names.size() + 1);
    fillReferences(table.data(), static_cast<uint32_t>(names.size()));
    Sifted result{siftDuplicates(records.data(), table.data(), static_cast<uint32_t>(names.size()), threads), {}};
    for (size_t i = 0; i < names.size(); ++i) {
        const char* name = reinterpret_cast<const char*>(records.data() + i * IndexRecord::Size);
        if (name[0] != '\0') result.kept.push_back(name);
        // A dropped record loses only the first byte of its name.
        else EXPECT_STREQ(name + 1, names[i].c_str() + 1);
        // Its entry, and only its, names nothing from then on.
        EXPECT_EQ(table[i] == NotListed, name[0] == '\0') << names[i];
    }
    EXPECT_EQ(table[names.size()], EndMarker);
    return result;
}

} // namespace

TEST(SiftDuplicates, KeepsEveryMemberOfEachGroup) {
    struct Case {
        std::vector<std::string> names;
        uint32_t pairs;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {{"A", "B", "B", "B", "C"}, 2, {"B", "B", "B"}},
        {{"A", "B", "C", "C"}, 1, {"C", "C"}},               // a group at the very end
        {{"A", "A", "B"}, 1, {"A", "A"}},                    // at the very start
        {{"A", "A", "B", "B"}, 2, {"A", "A", "B", "B"}},     // groups side by side
        {{"A.B", "A.BAT"}, 0, {}},                           // a prefix is another name
        {{"X.TXT", "x.txt"}, 0, {}},                         // letter case counts
        {{"ONLY"}, 0, {}},
        {{"A", "B", "C"}, 0, {}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& name : c.names) label += name + " ";
        Sifted result = sift(c.names);
        EXPECT_EQ(result.pairs, c.pairs) << label;
        EXPECT_EQ(result.kept, c.kept) << label;
    }
}

// On threads the table is cut into stretches: a group that spans the cut
// between two, or starts or ends at one, is kept whole, and a single name
// there is dropped, as in one pass.
TEST(SiftDuplicates, ThreadsSiftAsOnePass) {
    // Sorted names in groups of 1 to 4, so that every kind of group meets
    // every cut.
    std::vector<std::string> names;
    std::vector<std::string> kept;
    uint32_t pairs = 0;
    uint32_t state = 7;
    for (uint32_t group = 0; names.size() < 100000; ++group) {
        state = state * 1664525u + 1013904223u;
        const uint32_t size = 1 + (state >> 12) % 4;
        char name[13];
        std::snprintf(name, sizeof name, "N%07u.DAT", group);
        for (uint32_t k = 0; k < size; ++k) {
            names.emplace_back(name);
            if (size > 1) kept.emplace_back(name);
        }
        pairs += size - 1;
    }
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
        const Sifted result = sift(names, threads);
        EXPECT_EQ(result.pairs, pairs) << threads << " threads";
        EXPECT_TRUE(result.kept == kept) << threads << " threads";
    }
}
