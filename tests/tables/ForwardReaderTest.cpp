// The writing pass's reader of the temporary data file gives the bytes a
// plain read at the same offset gives, whatever the order of the offsets.
#include "tables/ForwardReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fileio/DosDriveFixture.h"

using namespace tables;

using namespace fileio;

class ForwardReaderTest : public DosDriveFixture {};

TEST_F(ForwardReaderTest, ReadsAsTheFileDoes) {
    // A file of a few pieces and a bit, and offsets that go forward by small
    // and large steps, back a little and a lot, and past the end.
    std::mt19937 random(12);
    std::string bytes(3 * ForwardReader::PieceSize + 1234, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    testsupport::writeFile(host("HOME/DATA.TMP"), bytes);
    DiskFile plain("C:\\HOME\\DATA.TMP");
    DiskFile windowed("C:\\HOME\\DATA.TMP");
    ASSERT_EQ(plain.open("rb"), 1);
    ASSERT_EQ(windowed.open("rb"), 1);
    ForwardReader reader(windowed);

    const uint32_t size = static_cast<uint32_t>(bytes.size());
    uint32_t offset = 0;
    for (int step = 0; step < 20000; ++step) {
        switch (random() % 10) {
        case 0: offset = offset > 500 ? offset - static_cast<uint32_t>(random() % 500) : 0; break;
        case 1: offset = static_cast<uint32_t>(random() % (size + 100)); break;
        case 2: offset += ForwardReader::PieceSize + static_cast<uint32_t>(random() % 100); break;
        default: offset += static_cast<uint32_t>(random() % 40); break;
        }
        if (offset > size + 200) offset = static_cast<uint32_t>(random() % 1000);
        const auto count = static_cast<uint16_t>(random() % 3 == 0 ? 82 : 12);
        std::vector<uint8_t> expected(count, 0xAA);
        std::vector<uint8_t> got(count, 0xAA);
        const uint16_t expectedCount = plain.readAt(offset, count, expected.data());
        ASSERT_EQ(reader.readAt(offset, count, got.data()), expectedCount) << "offset " << offset;
        ASSERT_EQ(got, expected) << "offset " << offset;
    }
}
