/*
 * Sets up what the list tests share: a screen fed with scripted keys, table files written from
 * plain rows, real files to act on, and a list with its Path window. A test usually calls
 * writeTables and then makeList, which opens the tables by the program's path. The free functions
 * pack DOS dates and times, make numbered records and read the screen's cells back. Stamping a
 * window before an action and asking for its painted lines afterwards tells which lines the action
 * drew.
 */
#include "ListFixture.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "fileio/DiskFile.h"
#include "fileio/PathBesideProgram.h"
#include "platform/Console.h"
#include "platform/DosServices.h"
#include "tables/IdentityRecord.h"
#include "tables/TableRecords.h"

using namespace list;

using namespace tables;

using namespace screen;

using namespace fileio;

namespace listtest {

namespace {
// A character and colour that the rows in these tests don't use, so a painted cell can be told
// from a stamped one.
constexpr uint8_t StampCharacter = 0x01;
constexpr uint8_t StampAttribute = 0x00;
} // namespace

// Years since 1980 sit above bit 9, the month in bits 5 to 8 and the day in bits 0 to 4. 15 March
// 2003 is 23 << 9 | 3 << 5 | 15 = 0x2E6F.
uint16_t dosDate(int year, int month, int day) { return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day); }

// Seconds are halved to fit five bits, so odd ones are rounded down. 10:05:42 is 10 << 11 | 5 << 5
// | 21 = 0x50B5.
uint16_t dosTime(int hours, int minutes, int seconds) {
    return static_cast<uint16_t>(hours << 11 | minutes << 5 | seconds / 2);
}

std::string numberedName(int record) {
    char name[16];
    std::snprintf(name, sizeof name, "R%03d.TXT", record);
    return name;
}

std::string numberedDirectory(int record) {
    char directory[16];
    std::snprintf(directory, sizeof directory, "C:\\D%03d\\", record);
    return directory;
}

// Splits a script at white space and repeats a word by the number after its star: "PgDn*3 Up"
// gives PgDn three times and then Up. A star needs a number after it, or std::stoi throws.
std::vector<std::string> keyWords(const std::string& script) {
    std::vector<std::string> names;
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        int repeat = 1;
        const size_t star = word.find('*');
        if (star != std::string::npos) {
            repeat = std::stoi(word.substr(star + 1));
            word = word.substr(0, star);
        }
        names.insert(names.end(), static_cast<size_t>(repeat), word);
    }
    return names;
}

std::vector<TableRow> numberedRows(int count) {
    std::vector<TableRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({numberedDirectory(i), numberedName(i), dosDate(2003, 3, 15), dosTime(10, 5, 42),
                        static_cast<uint32_t>(100 + i), 0});
    return rows;
}

void ListFixture::SetUp() {
    enter("");
    ASSERT_EQ(configure(), "");
    startScreen("Esc");
}

void ListFixture::TearDown() {
    // The list was given a bare pointer to the Path window, so it goes first, and the screen both
    // are drawn on goes last.
    list_.reset();
    pathWindow_.reset();
    screen_.reset();
}

void ListFixture::startScreen(const std::string& keys) {
    list_.reset();
    pathWindow_.reset();
    screen_.reset();
    // The keys have to be in the environment before configureFromEnvironment reads them, and the
    // new Screen is made after that.
    setenv("TWINHUNT_KEYS", keys.c_str(), 1);
    ASSERT_EQ(console::configureFromEnvironment(), "");
    screen_ = std::make_unique<Screen>();
    screen_->setup(KeepCurrentMode, 0x71, 0x1F);
}

// Rewrites the tables from scratch, one record per row in the order given, so a row's position is
// its record number. A list that has the tables open must be closed or dropped first.
void ListFixture::writeTables(const std::vector<TableRow>& rows, bool identities) {
    DupeTableSet tables(programPath());
    DiskFile index(pathBesideProgram(programPath(), "DUPES.IDX").c_str());
    DiskFile data(pathBesideProgram(programPath(), "DUPES.DAT").c_str());
    DiskFile identityFile(pathBesideProgram(programPath(), "DUPES.INO").c_str());
    ASSERT_TRUE(index.open("wb"));
    ASSERT_TRUE(data.open("wb"));
    if (identities) {
        ASSERT_TRUE(identityFile.open("wb"));
    }
    bool first = true;
    for (const TableRow& row : rows) {
        tables.writePathRecord(data, row.directory.c_str(), first);
        first = false;
        // The index record points at the info record, so the offset is taken after the path record
        // is written and before the info record is.
        const uint32_t infoOffset = data.tell();
        dos::DirectorySearch search;
        uint8_t* field = search.bytes + dos::DirectorySearch::TimeOffset;
        // Time, date and size are laid out low byte first, as a DOS directory search returns them:
        // the time 0x50B5 is stored as B5 50.
        const uint8_t timeDateSize[8] = {static_cast<uint8_t>(row.time),       static_cast<uint8_t>(row.time >> 8),
                                         static_cast<uint8_t>(row.date),       static_cast<uint8_t>(row.date >> 8),
                                         static_cast<uint8_t>(row.size),       static_cast<uint8_t>(row.size >> 8),
                                         static_cast<uint8_t>(row.size >> 16), static_cast<uint8_t>(row.size >> 24)};
        std::memcpy(field, timeDateSize, sizeof timeDateSize);
        tables.writeInfoRecord(data, search);
        tables.writeIndexRecord(index, row.name.c_str(), infoOffset, row.flag);
        if (identities) {
            IdentityRecord identity;
            identity.size = row.size;
            dos::DirectorySearch found;
            // Rows may name files that don't exist. Those keep the identity record's initial
            // identity and the size from the row.
            if (dos::findFirst((row.directory + row.name).c_str(), dos::AnyFileMask, found) == 0) {
                EXPECT_TRUE(dos::foundIdentity(found, identity.identity));
                EXPECT_TRUE(dos::foundWholeSize(found, identity.size));
            }
            uint8_t bytes[IdentityRecord::Size];
            identity.encode(bytes);
            ASSERT_EQ(identityFile.write(IdentityRecord::Size, bytes), IdentityRecord::Size);
        }
    }
    // Buffered data may only reach the disk on close, so a failed write can show up here first.
    ASSERT_EQ(index.close(), 0);
    ASSERT_EQ(data.close(), 0);
    if (identities) {
        ASSERT_EQ(identityFile.close(), 0);
    }
}

TableRow ListFixture::createFile(const std::string& dosDirectory, const std::string& name,
                                const std::string& contents) {
    // The directory is expected to end in a backslash, because the name is appended directly for
    // findFirst. Asking findFirst for the date, time and size gives the row the values the program
    // itself would see.
    const std::string directory = hostOf(dosDirectory);
    testsupport::makeDirectories(directory);
    testsupport::writeFile(directory + "/" + name, contents);
    dos::DirectorySearch found;
    EXPECT_EQ(dos::findFirst((dosDirectory + name).c_str(), dos::AnyFileMask, found), 0) << dosDirectory << name;
    return {dosDirectory, name, found.date(), found.time(), found.size(), 0};
}

DupeList& ListFixture::makeList(int16_t capacity, int height) {
    // The old list goes before the window it points to is replaced. The reference returned is good
    // until the next makeList or startScreen, or the end of the test.
    list_.reset();
    pathWindow_ = std::make_unique<TextWindow>("Path:", windowSize(4, 76), windowPosition(2, 2), windowAttribute);
    pathWindow_->draw();
    list_ = std::make_unique<DupeList>(pathWindow_.get(), "   File        Date      Time       Size        ",
                                       windowPosition(6, 2), windowSize(height, 46), programPath());
    list_->setCapacity(capacity, 50);
    list_->show();
    return *list_;
}

std::string ListFixture::indexOnDisk() {
    // Flags the list has written may still sit in the stream's buffer, and the file is read here
    // through a separate handle.
    if (list_) list_->tables().flushIndex();
    return testsupport::readFile(homeFile("DUPES.IDX"));
}

std::vector<uint8_t> ListFixture::flagsOnDisk() {
    const std::string index = indexOnDisk();
    std::vector<uint8_t> flags;
    // Takes the flag byte of each 18-byte record, at 13, 31, 49 and so on.
    for (size_t offset = 13; offset < index.size(); offset += 18) flags.push_back(static_cast<uint8_t>(index[offset]));
    return flags;
}

std::string interiorLine(const TextWindow& window, int line) {
    std::string text;
    for (int column = 0; column < window.innerColumns(); ++column) {
        // The first interior cell is one row and one column inside the window's corner, past the
        // border. A cell off the screen reads as a question mark.
        const bios::TextCell* cell = Screen::cellAddress(window.top() + 1 + line, window.left() + 1 + column);
        text += cell ? static_cast<char>(cell->character()) : '?';
    }
    return text;
}

uint8_t interiorAttribute(const TextWindow& window, int line, int column) {
    const bios::TextCell* cell = Screen::cellAddress(window.top() + 1 + line, window.left() + 1 + column);
    return cell ? cell->attribute() : 0;
}

void stampInterior(const TextWindow& window) {
    for (int line = 0; line < window.innerRows(); ++line)
        for (int column = 0; column < window.innerColumns(); ++column) {
            bios::TextCell* cell = Screen::cellAddress(window.top() + 1 + line, window.left() + 1 + column);
            if (cell) cell->store(bios::cellValue(StampCharacter, StampAttribute));
        }
}

bool lineStamped(const TextWindow& window, int line) {
    for (int column = 0; column < window.innerColumns(); ++column) {
        const bios::TextCell* cell = Screen::cellAddress(window.top() + 1 + line, window.left() + 1 + column);
        // One changed cell is enough for the line to count as painted, and so is a cell off the
        // screen.
        if (!cell || cell->load() != bios::cellValue(StampCharacter, StampAttribute)) return false;
    }
    return true;
}

// Means something only after stampInterior. A line redrawn with the very text it had before is
// reported too, since the stamp had replaced it.
std::vector<int> paintedLines(const TextWindow& window) {
    std::vector<int> lines;
    for (int line = 0; line < window.innerRows(); ++line)
        if (!lineStamped(window, line)) lines.push_back(line);
    return lines;
}

} // namespace listtest
