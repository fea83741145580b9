// The rows' copy of DUPES.DAT gives the bytes a plain read at the same offset
// gives, at the end of the file too, and holds nothing of a file too large.
#include "tables/HeldFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fileio/DosDriveFixture.h"

using namespace tables;

using namespace fileio;

class HeldFileTest : public DosDriveFixture {};

TEST_F(HeldFileTest, ReadsAsTheFileDoes) {
    struct Case {
        uint32_t size;
        uint32_t expected; // the length the holder last knew
        bool held;
    };
    const Case cases[] = {
        {0, 0, true},
        {7000, 7000, true},
        {HeldFile::MaxBytes, HeldFile::MaxBytes, true},
        {HeldFile::MaxBytes + 1, HeldFile::MaxBytes + 1, false},
        {150000, 1000, true},                      // grew since its length was known
        {HeldFile::MaxBytes + 5, 1000, false},     // and past the limit
        {1000, 150000, true},                      // cut since
    };
    std::mt19937 random(31);
    for (const Case& c : cases) {
        std::string bytes(c.size, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        testsupport::writeFile(host("HOME/DATA.DAT"), bytes);
        DiskFile plain("C:\\HOME\\DATA.DAT");
        DiskFile copied("C:\\HOME\\DATA.DAT");
        ASSERT_EQ(plain.open("rb"), 1);
        ASSERT_EQ(copied.open("rb"), 1);
        HeldFile held(copied);
        held.read(c.expected);
        EXPECT_EQ(held.held(), c.held) << c.size;
        for (int step = 0; step < 2000; ++step) {
            const auto offset = static_cast<uint32_t>(random() % (c.size + 300));
            const auto count = static_cast<uint16_t>(random() % 3 == 0 ? 257 : 12);
            std::vector<uint8_t> expected(count, 0xAA);
            std::vector<uint8_t> got(count, 0xAA);
            const uint16_t expectedCount = plain.readAt(offset, count, expected.data());
            ASSERT_EQ(held.readAt(offset, count, got.data()), expectedCount) << c.size << " at " << offset;
            ASSERT_EQ(got, expected) << c.size << " at " << offset;
        }
    }
}

TEST_F(HeldFileTest, HoldsTheFileAsItWasUntilReadAgain) {
    testsupport::writeFile(host("HOME/DATA.DAT"), std::string(100, 'a'));
    DiskFile file("C:\\HOME\\DATA.DAT");
    ASSERT_EQ(file.open("rb"), 1);
    HeldFile held(file);
    held.read(100);
    testsupport::writeFile(host("HOME/DATA.DAT"), std::string(50, 'b'));
    char byte = 0;
    ASSERT_EQ(held.readAt(70, 1, &byte), 1);
    EXPECT_EQ(byte, 'a');
    held.read(100);
    EXPECT_EQ(held.readAt(70, 1, &byte), 0);
    ASSERT_EQ(held.readAt(10, 1, &byte), 1);
    EXPECT_EQ(byte, 'b');
}
