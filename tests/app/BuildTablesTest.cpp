// A headless run given a directory and no tables writes DUPES.IDX and
// DUPES.DAT beside the program, byte for byte.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::readFile;

namespace {

// Low byte first, whatever the host's byte order; dword builds on it, so its low word comes first
// too.
std::string word(uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string dword(uint32_t value) { return word(static_cast<uint16_t>(value)) + word(static_cast<uint16_t>(value >> 16)); }
// 18 bytes: the name padded with NULs to 13, the flag at offset 13 and the info offset at 14 to
// 17.
std::string indexRecord(const std::string& name, uint8_t flag, uint32_t infoOffset) {
    std::string record = name;
    record.resize(13, '\0');
    return record + static_cast<char>(flag) + dword(infoOffset);
}
// The length doesn't count its own two bytes, and no terminator follows the path.
std::string pathRecord(const std::string& path) { return word(static_cast<uint16_t>(path.size())) + path; }
std::string infoRecord(uint16_t time, uint16_t date, uint32_t size, uint32_t pathOffset) {
    return word(time) + word(date) + dword(size) + dword(pathOffset);
}

} // namespace

TEST(BuildTables, HeadlessBuildWritesTheTablesByteForByte) {
    AppFixture fixture;
    fixture.file("TREE/A/SAME.TXT", "one");
    // A name found only once gets no record in either table.
    fixture.file("TREE/B/ONLY.TXT", "single");
    // Size and content differ from the namesake in A, yet both are expected in the tables.
    fixture.file("TREE/B/SAME.TXT", "four");
    testsupport::setModificationTime(fixture.host("TREE/A/SAME.TXT"), 2003, 3, 15, 10, 5, 42);
    testsupport::setModificationTime(fixture.host("TREE/B/SAME.TXT"), 1991, 3, 9, 23, 59, 58);

    auto result = fixture.run("Esc", {fixture.host("TREE")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;

    // Packed as DOS does: ((year - 1980) << 9 | month << 5 | day), (hour << 11 | minute << 5 | second / 2).
    const uint16_t date2003 = 23 << 9 | 3 << 5 | 15, time2003 = 10 << 11 | 5 << 5 | 21;
    const uint16_t date1991 = 11 << 9 | 3 << 5 | 9, time1991 = 23 << 11 | 59 << 5 | 29;
    // Offsets count from the start of the data: a 10-character path plus its 2-byte length is 12,
    // so A's info record starts at 12 and, being 12 bytes long, ends at 24, where B's path record
    // starts; B's info record follows at 36.
    const std::string data = pathRecord("C:\\TREE\\A\\") + infoRecord(time2003, date2003, 3, 0) +
                             pathRecord("C:\\TREE\\B\\") + infoRecord(time1991, date1991, 4, 24);
    // Each index record leads to an info record, which leads back to its directory's path.
    const std::string index = indexRecord("SAME.TXT", 0, 12) + indexRecord("SAME.TXT", 0, 36);
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.DAT"), data);
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), index);
    for (const char* leftover :
         {"DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_IDX.PRT", "DUPES_IDX.NEW", "DUPES_DAT.NEW", "DUPES_LOG.NEW"})
        EXPECT_FALSE(testsupport::fileExists(fixture.home() + "/" + leftover)) << leftover;
}
