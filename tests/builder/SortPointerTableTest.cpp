// The name order of the builder and its sort of 4-byte references, whose
// order inside groups of equal names shows in the duplicate list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "builder/RecordReferences.h"
#include "builder/SortPointerTable.h"
#include "builder/TableRecords.h"

namespace {

// A record buffer of IndexRecords with the given names, in this order.
std::vector<uint8_t> recordsNamed(const std::vector<std::string>& names) {
    std::vector<uint8_t> records(names.size() * IndexRecord::Size);
    for (size_t i = 0; i < names.size(); ++i) {
        IndexRecord record;
        std::strncpy(record.name, names[i].c_str(), sizeof record.name - 1);
        record.infoOffset = static_cast<uint32_t>(i);
        record.encode(records.data() + i * IndexRecord::Size);
    }
    return records;
}

// Sorts references to the names and returns the record numbers in sorted
// order; the end marker must stay last.
std::vector<uint32_t> sortedOrder(const std::vector<std::string>& names) {
    std::vector<uint8_t> records = recordsNamed(names);
    std::vector<RecordReference> table(names.size() + 1);
    fillReferences(table.data(), static_cast<uint16_t>(names.size()));
    sortPointerTable(table.data(), static_cast<uint16_t>(names.size()), 4, compareReferencedNames, records.data());
    EXPECT_EQ(table.back(), EndMarker);
    table.pop_back();
    return table;
}

int sign(int value) { return (value > 0) - (value < 0); }

} // namespace

TEST(CompareNames, BytesUnsignedUpToTheTerminator) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    const Case cases[] = {
        {"A.B", "A.BAT", -1},        // a prefix sorts first
        {"A.BAT", "A.B", 1},
        {"README", "README", 0},
        {"readme", "README", 1},     // no case folding: 'r' > 'R'
        {"\x80.TXT", "Z.TXT", 1},    // bytes are unsigned
        {"", "A", -1},               // the end marker's empty name
        {"", "", 0},
        {"ABCDEFGH.TXT", "ABCDEFGH.TXZ", -1},
    };
    for (const Case& c : cases) {
        uint8_t a[13] = {};
        uint8_t b[13] = {};
        std::strcpy(reinterpret_cast<char*>(a), c.first);
        std::strcpy(reinterpret_cast<char*>(b), c.second);
        EXPECT_EQ(sign(compareNames(a, b)), c.expected) << c.first << " / " << c.second;
    }
}

TEST(CompareNames, BytesAfterTheTerminatorDoNotCount) {
    uint8_t a[13] = {'A', 0, 'X', 'Y'};
    uint8_t b[13] = {'A', 0, 'Q'};
    EXPECT_EQ(compareNames(a, b), 0);
}

TEST(SortPointerTable, ExactOrderOfTheSteps) {
    struct Case {
        std::vector<std::string> names;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        // A group of three among others (worked through by hand).
        {{"B", "A", "B", "C", "B"}, {1, 0, 4, 2, 3}},
        // Runs of equal names.
        {{"A", "A", "A", "A"}, {0, 2, 1, 3}},
        {{"B", "A", "B", "A", "B", "A", "C", "B", "C", "A"}, {9, 1, 3, 5, 2, 4, 7, 0, 8, 6}},
        // Two and three entries.
        {{"B", "A"}, {1, 0}},
        {{"A", "B"}, {0, 1}},
        {{"A", "A"}, {0, 1}},
        {{"X", "X", "X"}, {1, 0, 2}},
        {{"C", "A", "B"}, {1, 2, 0}},
        {{"A.BAT", "A.B"}, {1, 0}},
        // Nothing to sort.
        {{"ONLY"}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& name : c.names) label += name + " ";
        EXPECT_EQ(sortedOrder(c.names), c.expected) << label;
    }
}

TEST(SortPointerTable, RandomTableAgreesWithStandardSort) {
    std::mt19937 random(20240607);
    std::vector<std::string> names;
    const char letters[] = "ABCDEFGH";
    for (int i = 0; i < 5000; ++i) {
        // Short names from a small alphabet: many groups and prefixes.
        std::string name(1 + random() % 3, 'A');
        for (char& c : name) c = letters[random() % 8];
        if (random() % 4 == 0) name += ".TXT";
        names.push_back(name);
    }
    std::vector<uint32_t> order = sortedOrder(names);

    std::vector<uint32_t> numbers = order;
    std::sort(numbers.begin(), numbers.end());
    for (uint32_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], i) << "not a permutation";

    std::vector<std::string> sortedNames;
    for (uint32_t n : order) sortedNames.push_back(names[n]);
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedNames, expected);
}

TEST(SortPointerTable, LongRunOfEqualNamesNestsShallowly) {
    const size_t count = 16000;
    std::vector<RecordReference> table(count + 1);
    fillReferences(table.data(), static_cast<uint16_t>(count));

    // Every entry equal to every other (the worst case for nesting); the
    // comparison notes the deepest frame it is called from.
    static uintptr_t deepest;
    deepest = UINTPTR_MAX;
    auto allEqual = [](const void*, const void*, const void*) {
        deepest = std::min(deepest, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
        return 0;
    };
    const auto top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    sortPointerTable(table.data(), static_cast<uint16_t>(count), 4, allEqual);

    // One nested frame per entry would take far more than this.
    EXPECT_LT(top - deepest, 64u * 1024u);
    std::vector<RecordReference> numbers(table.begin(), table.end() - 1);
    std::sort(numbers.begin(), numbers.end());
    for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(numbers[i], i);
}

TEST(SortPointerTable, WidthZeroLeavesTheTable) {
    std::vector<uint8_t> records = recordsNamed({"B", "A"});
    RecordReference table[3] = {0, 1, EndMarker};
    sortPointerTable(table, 2, 0, compareReferencedNames, records.data());
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 1u);
}
