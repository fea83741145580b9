/*
 * Checks the small conversions between host values and DOS values against expected results: letter
 * case, packed timestamps, attribute bytes, the drive setting, program names and trash entries.
 * Inputs are plain values written in the tests, and the tests share no state, so they can run in
 * any order. Larger sets of cases sit in tables, and the loops over them stream the input into the
 * failure message, which tells the failing row apart.
 */
#include <gtest/gtest.h>

#include "platform/AsciiCase.h"
#include "platform/DosServices.h"
#include "platform/dos/DriveSetting.h"
#include "platform/dos/EntryAttribute.h"
#include "platform/dos/PackedDateTime.h"
#include "platform/dos/ProgramName.h"
#include "platform/dos/TrashInfo.h"

TEST(DosAsciiCase, LettersOnlyAndOnlyAscii) {
    // Several rows sit right beside the letter ranges: '@' (0x40) and '[' (0x5B) enclose A to Z,
    // '`' (0x60) and '{' (0x7B) enclose a to z. A range check that is off by one changes one of
    // them.
    const struct {
        char c, upper, lower;
    } cases[] = {
        {'a', 'A', 'a'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'}, {'Z', 'Z', 'z'}, {'`', '`', '`'}, {'{', '{', '{'},
        {'@', '@', '@'}, {'[', '[', '['}, {'~', '~', '~'}, {'5', '5', '5'},
        {'\x81', '\x81', '\x81'}, // a code page 437 letter keeps its case
        {'\xE1', '\xE1', '\xE1'},
    };
    for (const auto& c : cases) {
        // The character is printed as a number from 0 to 255. Without the step through unsigned
        // char, '\x81' would print as -127 where char is signed.
        EXPECT_EQ(asciiUpper(c.c), c.upper) << int(static_cast<unsigned char>(c.c));
        EXPECT_EQ(asciiLower(c.c), c.lower) << int(static_cast<unsigned char>(c.c));
    }
}

TEST(DosPackedDateTime, TwoSecondStepsAndClamping) {
    struct Case {
        int year, month, day, hour, minute, second;
        uint16_t time, date;
    };
    // The date packs years since 1980, month and day as 7, 4 and 5 bits, and the time packs hour,
    // minute and half the seconds as 5, 6 and 5. So 23:59:58 is 23 << 11 | 59 << 5 | 29 = 0xBF7D,
    // and 59 seconds gives the same 29. Years outside 1980 to 2107 take the nearest end of the
    // range.
    const std::vector<Case> cases = {
        {1980, 1, 1, 0, 0, 0, 0x0000, 0x0021},
        {1979, 12, 31, 23, 59, 59, 0x0000, 0x0021},
        {1900, 6, 15, 12, 0, 0, 0x0000, 0x0021},
        {2107, 12, 31, 23, 59, 58, 0xBF7D, 0xFF9F},
        {2107, 12, 31, 23, 59, 59, 0xBF7D, 0xFF9F},
        {2108, 1, 1, 0, 0, 0, 0xBF7D, 0xFF9F},
        {2024, 2, 29, 13, 45, 31, static_cast<uint16_t>(13 << 11 | 45 << 5 | 15),
         static_cast<uint16_t>(44 << 9 | 2 << 5 | 29)},
    };
    for (const auto& c : cases) {
        auto packed = dosfs::packDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Clamping replaces both halves together: 1979-12-31 23:59:59 must give time 0 as well as
        // the first date, not its own time on 1980-01-01.
        EXPECT_EQ(packed.time, c.time) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(packed.date, c.date) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DosEntryAttribute, FromTheHostEntry) {
    using dosfs::EntryFacts;
    struct Case {
        std::string name;
        EntryFacts facts;
        int expected; // -1: not shown
    };
    // Only the owner's write bit decides read-only (0x01): 0577 lets group and others write, yet
    // gives 0x21. A directory without that bit stays 0x10. A leading dot adds 0x02, and the first
    // or the third flag adds 0x04. Pipes, sockets and devices have no attribute, even with the
    // first flag set.
    const std::vector<Case> cases = {
        {"f", {S_IFREG | 0644, false, false, false}, 0x20},
        {"f", {S_IFREG | 0444, false, false, false}, 0x21},
        {"f", {S_IFREG | 0577, false, false, false}, 0x21},
        {".f", {S_IFREG | 0644, false, false, false}, 0x22},
        {"d", {S_IFDIR | 0755, false, false, false}, 0x10},
        {"d", {S_IFDIR | 0555, false, false, false}, 0x10},
        {".d", {S_IFDIR | 0755, false, false, false}, 0x12},
        {"d", {S_IFDIR | 0755, false, false, true}, 0x14},
        {"l", {S_IFREG | 0644, true, false, false}, 0x24},
        {"l", {S_IFREG | 0444, true, false, false}, 0x25},
        {"l", {S_IFDIR | 0755, true, false, false}, 0x14},
        {"l", {S_IFLNK | 0777, true, true, false}, 0x24},
        {".l", {S_IFLNK | 0777, true, true, false}, 0x26},
        {"p", {S_IFIFO | 0644, false, false, false}, -1},
        {"s", {S_IFSOCK | 0755, false, false, false}, -1},
        {"c", {S_IFCHR | 0666, false, false, false}, -1},
        {"b", {S_IFBLK | 0660, false, false, false}, -1},
        {"l", {S_IFIFO | 0644, true, false, false}, -1},
    };
    for (const auto& c : cases) {
        auto attribute = dosfs::entryAttribute(c.name, c.facts);
        // An empty result becomes -1, which no attribute byte can equal, so one column covers both
        // outcomes.
        EXPECT_EQ(attribute ? *attribute : -1, c.expected) << c.name << " mode " << std::oct << c.facts.mode;
    }
}

TEST(DosDriveSetting, LettersDirectoriesAndComplaints) {
    std::vector<dosfs::DriveMapping> mappings;
    // An empty string means the setting was accepted. Drives count from A as 0, so C is 2 and the
    // lower-case d is 3, and the trailing ';' adds no mapping.
    EXPECT_EQ(dosfs::parseDriveSetting("C=/;d=/mnt/usb;", mappings), "");
    // Has to be an ASSERT, because the next lines index both elements.
    ASSERT_EQ(mappings.size(), 2u);
    EXPECT_EQ(mappings[0].drive, 2);
    EXPECT_EQ(mappings[0].hostDirectory, "/");
    EXPECT_EQ(mappings[1].drive, 3);
    EXPECT_EQ(mappings[1].hostDirectory, "/mnt/usb");
    // Only the last part draws the complaint: a second '=' belongs to the directory, and x is as
    // good a letter as X.
    EXPECT_EQ(dosfs::parseDriveSetting("Z=/a=b;x=/c;d", mappings), "TWINHUNT_DRIVES: 'd' is not LETTER=DIRECTORY");

    // The duplicate check ignores case, so "C=/;c=/tmp" names drive C twice. A ';' is harmless
    // after a mapping, but alone it leaves nothing mapped, which is an error.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"C=relative/dir", "TWINHUNT_DRIVES: 'relative/dir' is not an absolute directory"},
        {"C=", "TWINHUNT_DRIVES: '' is not an absolute directory"},
        {"C:/", "TWINHUNT_DRIVES: 'C:/' is not LETTER=DIRECTORY"},
        {"1=/", "TWINHUNT_DRIVES: '1=/' is not LETTER=DIRECTORY"},
        {"CD=/", "TWINHUNT_DRIVES: 'CD=/' is not LETTER=DIRECTORY"},
        {"C=/;c=/tmp", "TWINHUNT_DRIVES: drive C is given twice"},
        {";", "TWINHUNT_DRIVES: ';' maps no drive"},
    };
    for (const auto& [text, complaint] : bad) EXPECT_EQ(dosfs::parseDriveSetting(text, mappings), complaint) << text;
}

TEST(DosProgramName, CommandInterpreterByTheLastPartOfItsName) {
    // The one rule: what execute runs as the interpreter is what the screen
    // gives the user's mode for.
    struct Case {
        const char* name;
        bool interpreter;
    };
    // The name is cut after its last backslash, slash or drive colon, and the rest must equal
    // COMMAND.COM in full, in any case. Matching only the end would accept MYCOMMAND.COM, and
    // matching only the start COMMAND.COM.BAK.
    const Case cases[] = {
        {"COMMAND.COM", true},
        {"command.com", true},
        {"C:\\DOS\\COMMAND.COM", true},
        {"c:\\dos\\Command.Com", true},
        {"C:COMMAND.COM", true},
        {"\\COMMAND.COM", true},
        {"/bin/command.com", true},
        {"XCOMMAND.COM\\COMMAND.COM", true}, // a directory of that name holds it
        {"MYCOMMAND.COM", false},
        {"C:\\DOS\\XCOMMAND.COM", false},
        {"COMMAND.COMX", false},
        {"COMMAND.COM.BAK", false},
        {"COMMAND.COM\\X.COM", false},
        {"COMMAND.EXE", false},
        {"COMMAND", false},
        {"GLANCE.COM", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosfs::isCommandInterpreter(c.name), c.interpreter) << c.name;
        EXPECT_EQ(dos::isCommandInterpreter(c.name), c.interpreter) << c.name;
    }
    // A null name is simply not the interpreter.
    EXPECT_FALSE(dos::isCommandInterpreter(nullptr));
}

TEST(DosProgramName, Candidates) {

    using Names = std::vector<std::string>;
    // The order is part of the result: the name as typed comes first, then .COM before .EXE, and
    // with true each spelling is followed by its lower-case form. A name that has an extension
    // gets no other, and a form equal to the one before is dropped, so "vi" gives five names where
    // "Less" gives six.
    EXPECT_EQ(dosfs::programNameCandidates("GLANCE.COM", true), (Names{"GLANCE.COM", "glance.com"}));
    EXPECT_EQ(dosfs::programNameCandidates("Less", true),
              (Names{"Less", "less", "Less.COM", "less.com", "Less.EXE", "less.exe"}));
    EXPECT_EQ(dosfs::programNameCandidates("vi", true), (Names{"vi", "vi.COM", "vi.com", "vi.EXE", "vi.exe"}));
    EXPECT_EQ(dosfs::programNameCandidates("EDIT", false), (Names{"EDIT", "EDIT.COM", "EDIT.EXE"}));
}

TEST(DosTrashInfo, TextsOfATrashEntry) {
    // Escaping works on bytes, so the two-byte é becomes %C3%A9, while the slashes stay as
    // separators.
    EXPECT_EQ(dosfs::escapePathForUrl("/home/me/a b/%x\xc3\xa9#?.txt"), "/home/me/a%20b/%25x%C3%A9%23%3F.txt");
    EXPECT_EQ(dosfs::escapePathForUrl("/A-Z_a.z~0/9"), "/A-Z_a.z~0/9");

    // The time is built from local fields because the deletion date is written in local time; a
    // fixed time_t would give another text in each time zone. Months count from 0, so 2 is March,
    // and -1 lets mktime work out daylight saving.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    EXPECT_EQ(dosfs::trashInfoText("/t/My File.txt", std::mktime(&local)),
              "[Trash Info]\nPath=/t/My%20File.txt\nDeletionDate=2024-03-05T07:08:09\n");

    // Number 1 is the plain name. Later numbers go before the last extension, or at the end when
    // there is none; the leading dot of .bashrc does not start one.
    EXPECT_EQ(dosfs::trashEntryName("SAME.TXT", 1), "SAME.TXT");
    EXPECT_EQ(dosfs::trashEntryName("SAME.TXT", 2), "SAME.2.TXT");
    EXPECT_EQ(dosfs::trashEntryName("README", 3), "README.3");
    EXPECT_EQ(dosfs::trashEntryName(".bashrc", 2), ".bashrc.2");

    struct Entry {
        const char* entry;
        const char* name;
        bool isOne;
    };
    // Accepts just the forms trashEntryName produces: the plain name, or a number in the right
    // place. SAME.02.TXT is refused for its leading zero, and SAME.TXT.2 because the number
    // follows the extension.
    const Entry entries[] = {
        {"SAME.TXT", "SAME.TXT", true},   {"SAME.2.TXT", "SAME.TXT", true}, {"SAME.12.TXT", "SAME.TXT", true},
        {"SAME.TXT.2", "SAME.TXT", false}, {"SAME..TXT", "SAME.TXT", false}, {"SAME.02.TXT", "SAME.TXT", false},
        {"SAME.x.TXT", "SAME.TXT", false}, {"OTHER.2.TXT", "SAME.TXT", false}, {"README.3", "README", true},
        {"README3", "README", false},      {".bashrc.2", ".bashrc", true},   {"SAME.TXT", "SAME.TX", false},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(dosfs::isTrashEntryName(e.entry, e.name), e.isOne) << e.entry << " / " << e.name;
}
