// The sort of builds above the default file limit: name order, equal names
// in scan order, and no quadratic time over runs of equal names.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "builder/RecordReferences.h"
#include "builder/StableNameSort.h"
#include "tables/TableRecords.h"

using namespace builder;

using namespace tables;

namespace {

std::vector<uint32_t> stableOrder(const std::vector<std::string>& names) {
    std::vector<uint8_t> records(names.size() * IndexRecord::Size);
    for (size_t i = 0; i < names.size(); ++i)
        std::strncpy(reinterpret_cast<char*>(records.data() + i * IndexRecord::Size), names[i].c_str(), 12);
    std::vector<RecordReference> table(names.size() + 1);
    fillReferences(table.data(), static_cast<uint32_t>(names.size()));
    sortNamesStably(table.data(), static_cast<uint32_t>(names.size()), records.data());
    EXPECT_EQ(table.back(), EndMarker);
    table.pop_back();
    return table;
}

} // namespace

TEST(StableNameSort, EqualNamesKeepScanOrder) {
    struct Case {
        std::vector<std::string> names;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {{"B", "A", "B", "C", "B"}, {1, 0, 2, 4, 3}},
        {{"A", "A", "A", "A"}, {0, 1, 2, 3}},   // the quicksort leaves 0 2 1 3
        {{"X", "X", "X"}, {0, 1, 2}},
        {{"A.BAT", "A.B", "A.BAT", "A.B"}, {1, 3, 0, 2}},
        {{"b", "B", "a"}, {1, 2, 0}},           // no case folding
        {{"ONLY"}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(stableOrder(c.names), c.expected) << c.names.size() << " names";
}

TEST(StableNameSort, RandomNamesAgreeWithAStableModel) {
    std::mt19937 random(1000000);
    std::vector<std::string> names;
    for (int i = 0; i < 50000; ++i) {
        std::string name(1 + random() % 3, 'A');
        for (char& c : name) c = "ABCD"[random() % 4];
        // Long names that share their first eight bytes, or all of them.
        const char* const shared[] = {"ABCDEFGH.TXT", "ABCDEFGH.TX", "ABCDEFGH", "ABCDEFG", "ABCDEFGI"};
        names.push_back(random() % 4 == 0 ? shared[random() % 5] : name);
    }
    std::vector<uint32_t> expected(names.size());
    for (uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return names[a] < names[b]; });
    EXPECT_EQ(stableOrder(names), expected);
}
