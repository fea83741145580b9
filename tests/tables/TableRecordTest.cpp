// The record view over a table's bytes: what each field is decoded from, and
// details that lie outside the data file left unknown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tables/PathBuffer.h"
#include "tables/TableRecord.h"
#include "tables/TableRecords.h"

using namespace tables;

namespace {

// A data file of one PathRecord (directory) followed by one InfoRecord.
std::vector<uint8_t> dataOf(const std::string& directory, uint16_t storedLength) {
    InfoRecord info;
    info.time = 0x5432;
    info.date = 0x2E6F;
    info.size = 4294967295u;
    // The PathRecord starts at byte 0 of the data, so the InfoRecord behind it points back to 0.
    info.pathOffset = 0;
    std::vector<uint8_t> data(2 + directory.size() + InfoRecord::Size);
    // The length word comes from storedLength and not from the text, so a case can claim more path
    // bytes than the data holds.
    data[0] = static_cast<uint8_t>(storedLength);
    data[1] = static_cast<uint8_t>(storedLength >> 8);
    std::memcpy(data.data() + 2, directory.data(), directory.size());
    info.encode(data.data() + 2 + directory.size());
    return data;
}

} // namespace

TEST(TableRecordView, FieldsFromTheIndexAndTheDataBytes) {
    const std::string directory = "C:\\TREE\\";
    // DirectoryPathSize letters plus the four characters around them make this path longer than
    // DirectoryPathSize.
    const std::string longDirectory = "C:\\" + std::string(DirectoryPathSize, 'D') + "\\";
    struct Case {
        const char* label;
        const char* name; // 13 bytes at most, copied whole
        uint8_t flag;
        int infoShift;    // added to the InfoRecord's real offset
        bool withData;
        const std::string* directory;
        int lengthShift;  // added to the PathRecord's real length
        const char* shownName;
        StoredState state;
        bool detailsKnown;
    };
    const Case cases[] = {
        {"plain", "DUP.TXT", 0, 0, true, &directory, 0, "DUP.TXT", StoredState::Plain, true},
        {"tagged", "DUP.TXT", 2, 0, true, &directory, 0, "DUP.TXT", StoredState::Tagged, true},
        {"a damaged flag", "DUP.TXT", 0xFF, 0, true, &directory, 0, "DUP.TXT", StoredState::Deleted, true},
        {"a name without its terminator", "ABCDEFGHIJKLM", 0, 0, true, &directory, 0, "ABCDEFGHIJKL",
         StoredState::Plain, true},
        {"no data", "DUP.TXT", 4, 0, false, &directory, 0, "DUP.TXT", StoredState::Deleted, false},
        {"the InfoRecord past the end", "DUP.TXT", 0, 1, true, &directory, 0, "DUP.TXT", StoredState::Plain, false},
        {"the path past the end", "DUP.TXT", 0, 0, true, &directory, 100, "DUP.TXT", StoredState::Plain, false},
        {"a directory too long for a row", "DUP.TXT", 0, 0, true, &longDirectory, 0, "DUP.TXT", StoredState::Plain,
         false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> data =
            dataOf(*c.directory, static_cast<uint16_t>(c.directory->size() + static_cast<size_t>(c.lengthShift)));
        // The zeros end a name shorter than the field, since strlen leaves the terminator out of
        // the copy, and they supply the two upper bytes of the info offset, which are not set
        // below.
        uint8_t index[IndexRecord::Size] = {};
        std::memcpy(index, c.name, std::strlen(c.name));
        index[IndexRecord::FlagOffset] = c.flag;
        const auto infoOffset = static_cast<uint32_t>(2 + c.directory->size() + static_cast<size_t>(c.infoShift));
        index[IndexRecord::InfoOffsetOffset] = static_cast<uint8_t>(infoOffset);
        index[IndexRecord::InfoOffsetOffset + 1] = static_cast<uint8_t>(infoOffset >> 8);
        // The case without data passes a null pointer together with a length of 0.
        const TableRecord record = decodeRecord(index, c.withData ? data.data() : nullptr,
                                                c.withData ? static_cast<uint32_t>(data.size()) : 0);
        // Name and state come from the index bytes alone, so they are checked even where the
        // details are unknown.
        EXPECT_EQ(record.name, c.shownName) << c.label;
        EXPECT_EQ(record.state, c.state) << c.label;
        EXPECT_EQ(record.detailsKnown, c.detailsKnown) << c.label;
        // With unknown details the remaining fields carry no promise here, so they are not
        // compared.
        if (!c.detailsKnown) continue;
        EXPECT_EQ(record.directory, *c.directory) << c.label;
        EXPECT_EQ(record.time, 0x5432) << c.label;
        EXPECT_EQ(record.date, 0x2E6F) << c.label;
        EXPECT_EQ(record.size, 4294967295u) << c.label;
    }
}
