/*
 * Checks the index and data files of a DupeTableSet on disk, in both directions. The string
 * helpers build the expected bytes independently of the record classes. Some tests write through
 * the set and compare whole files with those strings; others put the strings on disk and read rows
 * back through the set. A PathRecord must be written before the InfoRecords that refer to it,
 * because the set supplies their path offset from the directory it remembers. Rows are read in
 * index order with one reused TableRecord, so fields that could not be read keep values from the
 * row before.
 */
#include "tables/TableRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/DiskFile.h"
#include "fileio/DosDriveFixture.h"
#include "fileio/PathBesideProgram.h"

using namespace tables;

using namespace fileio;

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Fills in the time, date and size of a directory search result, low byte first, which is the form
// writeInfoRecord takes its values from.
dos::DirectorySearch searchRecord(uint16_t time, uint16_t date, uint32_t size) {
    dos::DirectorySearch record;
    record.bytes[dos::DirectorySearch::TimeOffset] = static_cast<uint8_t>(time);
    record.bytes[dos::DirectorySearch::TimeOffset + 1] = static_cast<uint8_t>(time >> 8);
    record.bytes[dos::DirectorySearch::DateOffset] = static_cast<uint8_t>(date);
    record.bytes[dos::DirectorySearch::DateOffset + 1] = static_cast<uint8_t>(date >> 8);
    for (int i = 0; i < 4; ++i) record.bytes[dos::DirectorySearch::SizeOffset + i] = static_cast<uint8_t>(size >> (8 * i));
    return record;
}

// The braces build a string of exactly two characters, so zero bytes are kept: 300 becomes 2C 01
// and 3 becomes 03 00.
std::string word(uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

std::string dword(uint32_t value) { return word(static_cast<uint16_t>(value)) + word(static_cast<uint16_t>(value >> 16)); }

std::string pathRecord(const std::string& text) { return word(static_cast<uint16_t>(text.size())) + text; }

// The fields add up to 12 bytes, the step between InfoRecords used in the offsets below.
std::string infoRecord(uint16_t time, uint16_t date, uint32_t size, uint32_t pathOffset) {
    return word(time) + word(date) + dword(size) + dword(pathOffset);
}

// The name must already be 13 bytes long; with the flag and the offset that makes the 18 bytes of
// an index record. Nothing is padded here, so a shorter name would shift the fields after it.
std::string indexRecord(const std::string& name13, uint8_t flag, uint32_t infoOffset) {
    return name13 + std::string(1, static_cast<char>(flag)) + dword(infoOffset);
}

// The name may have at most 13 characters, since the subtraction is unsigned and would wrap for a
// longer one.
std::string paddedName(const std::string& name) { return name + std::string(13 - name.size(), '\0'); }

class TableRecordsFileTest : public DosDriveFixture {};

struct ScannedFile {
    const char* directory;
    const char* name;
    uint16_t time;
    uint16_t date;
    uint32_t size;
};

// Writes the files as the scan does: PathRecord, info offset, InfoRecord, IndexRecord.
std::vector<int> writeTables(DupeTableSet& set, const std::vector<ScannedFile>& files) {
    std::vector<int> written;
    DiskFile index(pathBesideProgram(set.programPath(), "DUPES.IDX").c_str());
    DiskFile data(pathBesideProgram(set.programPath(), "DUPES.DAT").c_str());
    EXPECT_EQ(index.open("wb"), 1);
    EXPECT_EQ(data.open("wb"), 1);
    // True for the first file alone, so that the set starts the new data file without a remembered
    // directory.
    bool first = true;
    for (const ScannedFile& file : files) {
        written.push_back(set.writePathRecord(data, file.directory, first));
        first = false;
        // The offset is taken after the PathRecord, if one was written, and before the InfoRecord.
        // Taken earlier it would point at the path, taken later past the record.
        uint32_t infoOffset = data.tell();
        set.writeInfoRecord(data, searchRecord(file.time, file.date, file.size));
        set.writeIndexRecord(index, file.name, infoOffset, 0);
    }
    // Both files are closed before the caller compares their contents.
    EXPECT_EQ(index.close(), 0);
    EXPECT_EQ(data.close(), 0);
    return written;
}

TEST_F(TableRecordsFileTest, ConsecutiveFilesOfOneDirectoryShareAPathRecord) {
    const uint16_t time = 10 * 2048 + 5 * 32 + 21, date = 11 * 512 + 3 * 32 + 9;
    DupeTableSet set(programPath());
    const std::vector<ScannedFile> files = {
        {"C:\\", "COMMAND.COM", time, date, 70000},
        {"C:\\", "ABCDEFGH.TXT", 1, 2, 3},
        {"C:\\DOS\\", "README", 4, 5, 6},
        {"C:\\", "A.B", 7, 8, 9},
    };
    EXPECT_EQ(writeTables(set, files), (std::vector<int>{1, 0, 1, 1}));

    const std::string data = pathRecord("C:\\") + infoRecord(time, date, 70000, 0) + infoRecord(1, 2, 3, 0) +
                             pathRecord("C:\\DOS\\") + infoRecord(4, 5, 6, 29) + pathRecord("C:\\") +
                             infoRecord(7, 8, 9, 50);
    EXPECT_EQ(readFile(host("HOME/DUPES.DAT")), data);
    // Bytes after a name's terminator are what the working record held before.
    const std::string index = indexRecord(paddedName("COMMAND.COM"), 0, 5) + indexRecord("ABCDEFGH.TXT" + std::string(1, '\0'), 0, 17) +
                              indexRecord(std::string("README\0H.TXT\0", 13), 0, 38) +
                              indexRecord(std::string("A.B\0ME\0H.TXT\0", 13), 0, 55);
    // README and its terminator cover seven bytes of ABCDEFGH.TXT and leave H.TXT; A.B and its
    // terminator then cover four bytes and leave ME in front of that.
    EXPECT_EQ(readFile(host("HOME/DUPES.IDX")), index);

    // A new set reads the files back, so nothing can come from what the writing set remembers.
    DupeTableSet list(programPath());
    list.openTables(false);
    ASSERT_TRUE(list.tablesOpen());
    TableRecord entry;
    struct Read {
        const char* name;
        const char* path;
        uint32_t size;
    };
    const Read expected[] = {{"COMMAND.COM", "C:\\", 70000}, {"ABCDEFGH.TXT", "C:\\", 3}, {"README", "C:\\DOS\\", 6}, {"A.B", "C:\\", 9}};
    for (const Read& r : expected) {
        ASSERT_TRUE(list.readNextRow(entry)) << r.name;
        EXPECT_EQ(entry.name, r.name);
        EXPECT_EQ(entry.directory, r.path);
        EXPECT_TRUE(entry.detailsKnown);
        EXPECT_EQ(entry.size, r.size);
    }
    // The entry still holds the last row, A.B.
    EXPECT_EQ(entry.time, 7);
    EXPECT_EQ(entry.date, 8);
    EXPECT_FALSE(list.readNextRow(entry));
}

TEST_F(TableRecordsFileTest, IndexOf36BytesHoldsTwoRecords) {
    // The path takes 7 bytes, so the InfoRecords lie at 7 and 19. The index names them in the
    // opposite order, which shows that a row finds its details by offset and not by position.
    writeFile(host("HOME/DUPES.DAT"), pathRecord("C:\\X\\") + infoRecord(1, 1, 10, 0) + infoRecord(2, 2, 20, 0));
    writeFile(host("HOME/DUPES.IDX"), indexRecord(paddedName("B.TXT"), 2, 19) + indexRecord(paddedName("A.TXT"), 4, 7));
    DupeTableSet set(programPath());
    EXPECT_TRUE(set.openTables());
    TableRecord entry;
    EXPECT_EQ(set.indexBytes(), 36u);
    // Rows count from 0, so this starts at the second record.
    set.readRowsFrom(1);
    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_EQ(entry.name, "A.TXT");
    EXPECT_EQ(entry.state, StoredState::Deleted);
    EXPECT_EQ(entry.size, 10u);
    EXPECT_FALSE(set.readNextRow(entry));
    // Going back works even after a read has run off the end of the index.
    set.readRowsFrom(0);
    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_EQ(entry.name, "B.TXT");
    EXPECT_EQ(entry.state, StoredState::Tagged);
    EXPECT_EQ(entry.size, 20u);
    EXPECT_EQ(entry.directory, "C:\\X\\");
}

TEST_F(TableRecordsFileTest, ARunOfRowsReadsTheDataFileOnceAndTheNextRunReadsItAgain) {
    // The details of a run of rows come from one read of DUPES.DAT, made
    // when its first row is read: a change of the file in place shows from
    // the next run on, and never in the middle of one. The record read for a
    // check (readRecord) always reads the file as it is.
    const std::string before = pathRecord("C:\\X\\") + infoRecord(1, 1, 10, 0) + infoRecord(2, 2, 20, 0);
    // Exactly as long as the first contents, so the offsets 7 and 19 in the index remain valid
    // after the change.
    const std::string after = pathRecord("C:\\Y\\") + infoRecord(3, 3, 30, 0) + infoRecord(4, 4, 40, 0);
    writeFile(host("HOME/DUPES.DAT"), before);
    writeFile(host("HOME/DUPES.IDX"), indexRecord(paddedName("A.TXT"), 0, 7) + indexRecord(paddedName("B.TXT"), 0, 19));
    DupeTableSet set(programPath());
    ASSERT_TRUE(set.openTables());
    TableRecord entry;
    set.readRowsFrom(0);
    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_EQ(entry.size, 10u);
    // In place, as another program could.
    DiskFile data(pathBesideProgram(set.programPath(), "DUPES.DAT").c_str());
    // Mode rb+ keeps the existing file and overwrites it from the start, where wb would empty it
    // first.
    ASSERT_EQ(data.open("rb+"), 1);
    ASSERT_EQ(data.write(static_cast<uint16_t>(after.size()), after.data()), after.size());
    ASSERT_EQ(data.close(), 0);
    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_EQ(entry.size, 20u);
    EXPECT_EQ(entry.directory, "C:\\X\\");
    ASSERT_TRUE(set.readRecord(1, entry));
    EXPECT_EQ(entry.size, 40u);
    EXPECT_EQ(entry.directory, "C:\\Y\\");
    // Starting again at row 0 begins a new run, and with it a new read of the data file.
    set.readRowsFrom(0);
    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_EQ(entry.size, 30u);
    EXPECT_EQ(entry.directory, "C:\\Y\\");
}

TEST_F(TableRecordsFileTest, EachSetRemembersItsOwnDirectoryAndEachDataFileStartsAfresh) {
    DupeTableSet scanner(programPath());
    DiskFile tempData(pathBesideProgram(scanner.programPath(), "DUPES_DAT.TMP").c_str());
    ASSERT_EQ(tempData.open("wb"), 1);
    EXPECT_EQ(scanner.writePathRecord(tempData, "C:\\DOS\\", true), 1);
    EXPECT_EQ(scanner.writePathRecord(tempData, "C:\\", false), 1);
    // The directory is unchanged, so nothing is written and the PathRecord at 9, behind the 9
    // bytes of C:\DOS\, stays the remembered one.
    EXPECT_EQ(scanner.writePathRecord(tempData, "C:\\", false), 0);
    // The InfoRecord after them points at the remembered PathRecord.
    scanner.writeInfoRecord(tempData, searchRecord(1, 2, 3));
    EXPECT_EQ(tempData.close(), 0);
    EXPECT_EQ(readFile(host("HOME/DUPES_DAT.TMP")), pathRecord("C:\\DOS\\") + pathRecord("C:\\") + infoRecord(1, 2, 3, 9));

    // Another set never reuses an offset of the scanner's file, even without the switch.
    DupeTableSet writer(programPath());
    DiskFile data(pathBesideProgram(writer.programPath(), "DUPES.DAT").c_str());
    ASSERT_EQ(data.open("wb"), 1);
    // The set is new and remembers no directory, so it writes the record although the switch is
    // false.
    EXPECT_EQ(writer.writePathRecord(data, "C:\\", false), 1);
    EXPECT_EQ(writer.writePathRecord(data, "C:\\", false), 0);
    writer.writeInfoRecord(data, searchRecord(1, 2, 3));
    EXPECT_EQ(data.close(), 0);
    EXPECT_EQ(readFile(host("HOME/DUPES.DAT")), pathRecord("C:\\") + infoRecord(1, 2, 3, 0));

    // The switch empties the memory: a new data file gets its PathRecord again.
    ASSERT_EQ(data.open("wb"), 1);
    EXPECT_EQ(writer.writePathRecord(data, "C:\\", true), 1);
    EXPECT_EQ(writer.writePathRecord(data, "C:\\", false), 0);
    writer.writeInfoRecord(data, searchRecord(4, 5, 6));
    EXPECT_EQ(data.close(), 0);
    EXPECT_EQ(readFile(host("HOME/DUPES.DAT")), pathRecord("C:\\") + infoRecord(4, 5, 6, 0));
}

TEST_F(TableRecordsFileTest, PathRecordTextIsUpperCaseAndAtMost255) {
    const std::string deep = "C:\\" + std::string(296, 'd') + "\\";
    struct Case {
        std::string directory;
        std::string stored;
    };
    // Byte 0x81 stays as it is, so only the plain letters around it change case. Its literal is
    // split because the b and e that follow would otherwise be read as more hex digits. An empty
    // directory still gets a record, consisting of a zero length word.
    const std::vector<Case> cases = {
        {"C:\\", "C:\\"},
        {"c:\\dos\\", "C:\\DOS\\"},
        {"C:\\\x81" "ber\\", "C:\\\x81" "BER\\"},
        {deep, "C:\\" + std::string(252, 'D')},
        {"", ""},
    };
    for (const Case& c : cases) {
        DupeTableSet set(programPath());
        DiskFile data(pathBesideProgram(set.programPath(), "DUPES.DAT").c_str());
        ASSERT_EQ(data.open("wb"), 1);
        EXPECT_EQ(set.writePathRecord(data, c.directory.c_str(), true), 1) << c.directory;
        EXPECT_EQ(data.close(), 0);
        EXPECT_EQ(readFile(host("HOME/DUPES.DAT")), pathRecord(c.stored)) << c.directory;
    }
}

TEST_F(TableRecordsFileTest, IndexNamesAreCutToTwelveCharacters) {
    DupeTableSet set(programPath());
    DiskFile index(pathBesideProgram(set.programPath(), "DUPES.IDX").c_str());
    ASSERT_EQ(index.open("wb"), 1);
    // The 14 characters are cut to ABCDEFGHIJ.T so that the terminator fits in the 13-byte field.
    // The offset comes before the flag here, the reverse of the indexRecord helper.
    set.writeIndexRecord(index, "ABCDEFGHIJ.TXT", 0x10203, 2);
    EXPECT_EQ(index.close(), 0);
    EXPECT_EQ(readFile(host("HOME/DUPES.IDX")), indexRecord(std::string("ABCDEFGHIJ.T\0", 13), 2, 0x10203));
}

TEST_F(TableRecordsFileTest, HostileTablesStayInsideTheEntry) {
    const std::string longPath = word(300) + std::string(300, 'P');     // at 0, 302 bytes
    const std::string firstInfo = infoRecord(1, 2, 3, 0);                // at 302
    const std::string strayInfo = infoRecord(4, 5, 6, 90000);            // at 314: its path lies past the end
    // The data ends at 326, so the offsets 5000 and 90000 both lie outside it.
    writeFile(host("HOME/DUPES.DAT"), longPath + firstInfo + strayInfo);
    writeFile(host("HOME/DUPES.IDX"), indexRecord(std::string(13, 'N'), 0, 302) +  // no terminator
                                          indexRecord(paddedName("B.TXT"), 2, 5000) + // info past the end
                                          indexRecord(paddedName("C.TXT"), 0, 314) + "D.TX");
    DupeTableSet set(programPath());
    set.openTables(false);
    ASSERT_TRUE(set.tablesOpen());
    TableRecord entry;

    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_EQ(entry.name, "NNNNNNNNNNNN");
    // The stored length is 300, but the entry takes no more than 255 characters of it.
    EXPECT_EQ(entry.directory, std::string(255, 'P'));

    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_EQ(entry.name, "B.TXT");
    EXPECT_FALSE(entry.detailsKnown);
    EXPECT_EQ(entry.size, 3u); // the info record could not be read
    EXPECT_EQ(entry.directory.size(), 255u);

    ASSERT_TRUE(set.readNextRow(entry));
    EXPECT_FALSE(entry.detailsKnown);
    // The InfoRecord at 314 is inside the file, so the size is new even though the details count
    // as unknown for want of the path.
    EXPECT_EQ(entry.size, 6u);
    EXPECT_EQ(entry.directory, std::string(255, 'P')); // the path record could not be read

    // A piece of a record is an entry; the rest keeps the previous bytes.
    ASSERT_TRUE(set.readNextRow(entry));
    // The four bytes D.TX replace the start of C.TXT, and the last T, the terminator and the
    // offset 314 remain from that row.
    EXPECT_EQ(entry.name, "D.TXT");
    EXPECT_EQ(entry.size, 6u); // the offset of C.TXT's info record
    EXPECT_FALSE(set.readNextRow(entry));
}

TEST_F(TableRecordsFileTest, MissingTablesReadAsEmpty) {
    DupeTableSet set(programPath());
    // With neither file present opening reports false, and the calls below must still work on the
    // unopened set.
    EXPECT_FALSE(set.openTables(false));
    EXPECT_EQ(set.indexBytes(), 0u);
    TableRecord entry;
    EXPECT_FALSE(set.readNextRow(entry));
}

} // namespace
