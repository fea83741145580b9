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
#include "tables/TableRecords.h"

using namespace builder;

using namespace tables;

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
    fillReferences(table.data(), static_cast<uint32_t>(names.size()));
    sortPointerTable(table.data(), static_cast<uint32_t>(names.size()), 4, compareReferencedNames, records.data());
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
        uint8_t a[IndexRecord::Size] = {};
        uint8_t b[IndexRecord::Size] = {};
        std::strcpy(reinterpret_cast<char*>(a), c.first);
        std::strcpy(reinterpret_cast<char*>(b), c.second);
        EXPECT_EQ(sign(compareNames(a, b)), c.expected) << c.first << " / " << c.second;
    }
}

TEST(CompareNames, BytesAfterTheTerminatorDoNotCount) {
    uint8_t a[IndexRecord::Size] = {'A', 0, 'X', 'Y', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 1, 2};
    uint8_t b[IndexRecord::Size] = {'A', 0, 'Q'};
    EXPECT_EQ(compareNames(a, b), 0);
    // Nor do the flag and offset after a full name field.
    uint8_t c[IndexRecord::Size] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', '.', 'T', 'X', 'T', 0, 2, 9};
    uint8_t d[IndexRecord::Size] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', '.', 'T', 'X', 'T', 0, 0, 1};
    EXPECT_EQ(compareNames(c, d), 0);
}

// The byte-by-byte definition of the order, to hold the word-wise one to.
int modelCompare(const uint8_t* first, const uint8_t* second) {
    for (size_t k = 0; k < 13; ++k) {
        if (first[k] != second[k]) return first[k] < second[k] ? -1 : 1;
        if (first[k] == 0) return 0;
    }
    return 0;
}

TEST(CompareNames, AgreesWithTheByteOrderOnRandomFields) {
    // Small alphabets with zero bytes and high bytes, names of every length
    // up to a full field, and garbage after the terminator.
    std::mt19937 random(1991);
    const uint8_t alphabet[] = {0, 'A', 'B', '.', 0x7F, 0x80, 0xFF};
    for (int round = 0; round < 200000; ++round) {
        uint8_t a[IndexRecord::Size];
        uint8_t b[IndexRecord::Size];
        for (size_t k = 0; k < sizeof a; ++k) {
            a[k] = alphabet[random() % sizeof alphabet];
            b[k] = random() % 3 == 0 ? alphabet[random() % sizeof alphabet] : a[k];
        }
        ASSERT_EQ(sign(compareNames(a, b)), modelCompare(a, b)) << round;
    }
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
    fillReferences(table.data(), static_cast<uint32_t>(count));

    // Every entry equal to every other (the worst case for nesting); the
    // comparison notes the deepest frame it is called from.
    static uintptr_t deepest;
    deepest = UINTPTR_MAX;
    auto allEqual = [](const void*, const void*, const void*) {
        deepest = std::min(deepest, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
        return 0;
    };
    const auto top = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    sortPointerTable(table.data(), static_cast<uint32_t>(count), 4, allEqual);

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

TEST(SortNameReferences, TakesTheSameStepsAsTheGenericSort) {
    // Runs of equal names (the order inside them is what the steps leave),
    // prefixes, and bytes after the terminator that differ between records.
    std::mt19937 random(16382);
    for (const size_t count : {0u, 1u, 2u, 3u, 4u, 17u, 1000u, 20000u}) {
        std::vector<std::string> names;
        for (size_t i = 0; i < count; ++i) {
            std::string name(1 + random() % 2, 'A');
            for (char& c : name) c = "ABC"[random() % 3];
            // Long names that share their first eight bytes, or all of them.
            const char* const shared[] = {"SAME.DAT", "ABCDEFGH.TXT", "ABCDEFGH.TX", "ABCDEFGH", "ABCDEFG"};
            names.push_back(random() % 4 == 0 ? shared[random() % 5] : name);
        }
        std::vector<uint8_t> records = recordsNamed(names);
        for (size_t i = 0; i < count; ++i) records[i * IndexRecord::Size + 11] = static_cast<uint8_t>(random());
        std::vector<RecordReference> generic(count + 1);
        fillReferences(generic.data(), static_cast<uint32_t>(count));
        std::vector<RecordReference> named = generic;
        sortPointerTable(generic.data(), static_cast<uint32_t>(count), 4, compareReferencedNames, records.data());
        sortNameReferences(named.data(), static_cast<uint32_t>(count), records.data());
        EXPECT_EQ(named, generic) << count << " entries";
    }
}
