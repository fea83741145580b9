#include "config/EntryList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace config;

namespace {

// Numbering starts at K0 on each call, so key and position agree only if the list was empty
// before.
void filledList(EntryList& list, int count) {
    for (int i = 0; i < count; ++i) {
        auto* entry = new ConfigEntry;
        EXPECT_TRUE(entry->assign(("K" + std::to_string(i)).c_str(), ("V" + std::to_string(i)).c_str()));
        EXPECT_EQ(list.append(entry), 0);
    }
}

TEST(EntryList, KeepsTheOrderOfAppending) {
    EntryList list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.entryAt(0), nullptr);
    filledList(list, 5);
    EXPECT_EQ(list.count(), 5);
    for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(std::string(list.entryAt(i)->key()), "K" + std::to_string(i));
}

TEST(EntryList, PositionalAccessInAnyOrder) {
    // Forward steps go on from the remembered node, backward ones start again.
    EntryList list;
    filledList(list, 21);
    const std::vector<int16_t> positions = {0, 3, 3, 1, 20, 19, 0, 7, 8, 2, 20};
    for (int16_t position : positions) {
        ConfigEntry* entry = list.entryAt(position);
        ASSERT_NE(entry, nullptr) << position;
        EXPECT_EQ(std::string(entry->value()), "V" + std::to_string(position));
    }
    // With 21 entries the last position is 20, so 21 is the first one outside. The read of 20
    // afterwards shows that failed look-ups do no harm.
    const int16_t outside[] = {21, 22, -1, 32767};
    for (int16_t position : outside) EXPECT_EQ(list.entryAt(position), nullptr) << position;
    EXPECT_STREQ(list.entryAt(20)->key(), "K20");
}

TEST(EntryList, ReleaseEmptiesTheList) {
    EntryList list;
    filledList(list, 3);
    // Reading the last entry first makes the list remember a position, which must not survive
    // release and lead the later reads to freed entries.
    ASSERT_NE(list.entryAt(2), nullptr);
    list.release();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.entryAt(0), nullptr);
    filledList(list, 2);
    EXPECT_EQ(list.count(), 2);
    EXPECT_STREQ(list.entryAt(1)->key(), "K1");
    EXPECT_STREQ(list.entryAt(0)->key(), "K0");
}

TEST(ConfigEntry, ValueIsReplacedAsAWhole) {
    ConfigEntry entry;
    EXPECT_STREQ(entry.key(), "");
    ASSERT_TRUE(entry.assign("Viewer", "GLANCE.COM"));
    ASSERT_TRUE(entry.setValue("LIST.COM"));
    EXPECT_STREQ(entry.value(), "LIST.COM");
    ASSERT_TRUE(entry.setValue(""));
    EXPECT_STREQ(entry.value(), "");
    EXPECT_STREQ(entry.key(), "Viewer");
}

} // namespace
