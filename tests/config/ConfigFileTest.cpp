#include "config/ConfigFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fileio/DosDriveFixture.h"

using namespace config;

using testsupport::writeFile;

namespace {

// The expected values in the table of file contents are given in this field order, which differs
// from the order in which freshConfig adds the settings.
struct Values {
    std::string viewer;
    std::string searchDirectories;
    std::string screenMode;
};

class ConfigFileTest : public DosDriveFixture {
protected:
    // A ConfigFile with three of the program's settings and their defaults.
    static std::unique_ptr<ConfigFile> freshConfig(const char* fileName = "TWINHUNT.INI") {
        auto config = std::make_unique<ConfigFile>();
        config->setFileName(fileName);
        EXPECT_EQ(config->addDefault("ScreenMode", "Default"), 0);
        EXPECT_EQ(config->addDefault("Viewer", "GLANCE.COM"), 0);
        EXPECT_EQ(config->addDefault("SearchDirectories", ""), 0);
        return config;
    }

    // On success getValue returns the buffer it was given. For an unknown key it returns null and
    // leaves the buffer alone, so the zeroed buffer yields an empty string and the test goes on
    // after the failed check.
    static std::string value(ConfigFile& config, const char* key) {
        char buffer[4096] = {};
        EXPECT_EQ(config.getValue(key, buffer, sizeof buffer), buffer) << key;
        return buffer;
    }

    static Values values(ConfigFile& config) {
        return {value(config, "Viewer"), value(config, "SearchDirectories"), value(config, "ScreenMode")};
    }

};

bool operator==(const Values& a, const Values& b) {
    return a.viewer == b.viewer && a.searchDirectories == b.searchDirectories && a.screenMode == b.screenMode;
}

// Lets a failed comparison print the three values. It stands in the same namespace as Values,
// where the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << "{" << v.viewer << " | " << v.searchDirectories << " | " << v.screenMode << "}";
}

// A string literal with its zero bytes.
template <size_t N> std::string bytes(const char (&text)[N]) { return std::string(text, N - 1); }

std::string binaryGarbage() {
    // Byte values of every kind but Ctrl-Z, in a scrambled order.
    std::string bytes;
    // The fixed seed gives the same bytes on every run, and the unsigned arithmetic wraps by
    // definition.
    uint32_t x = 12345;
    for (int i = 0; i < 3000; ++i) {
        x = x * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after short cycles.
        char c = static_cast<char>(x >> 16);
        // A Ctrl-Z ends the reading of the file, so one in here would hide the Viewer=OK line that
        // the test puts after the garbage.
        if (c != 26) bytes += c;
    }
    return bytes;
}

// Keys ignore case but not blanks, so neither "Viewer =X" nor " Viewer=Y" sets anything. In a
// value, a leading space and a trailing tab stay, while a semicolon and the spaces before it go.
// The last line for a key wins, and a zero byte cuts off the rest of its line.
TEST_F(ConfigFileTest, FileContentsGiveTheseValues) {
    const std::string defaultViewer = "GLANCE.COM";
    struct Case {
        std::string contents;
        Values expected;
    };
    // Pieces of 511 characters explain the long rows: "Viewer=" takes 7, which leaves 504 letters
    // for the value, and after exactly 511 x's "Viewer=TAIL" begins a new piece and so counts as a
    // line of its own. In the row with "\x1a" "B" the literal is split because B is a hex digit
    // and would otherwise join the escape.
    const std::vector<Case> cases = {
        {"", {defaultViewer, "", "Default"}},
        {"viewer=LIST.COM\n", {"LIST.COM", "", "Default"}},
        {"VIEWER= LIST.COM\n", {" LIST.COM", "", "Default"}},
        {"Viewer=LIST.COM   ; comment\nScreenMode=EGAVGA;x\n", {"LIST.COM", "", "EGAVGA"}},
        {"SearchDirectories=C:\\ D:\\DOS\n", {defaultViewer, "C:\\ D:\\DOS", "Default"}},
        {"Viewer=LIST.COM", {"LIST.COM", "", "Default"}},
        {"Viewer=\n", {"", "", "Default"}},
        {"Viewer=A\nViewer=B\n", {"B", "", "Default"}},
        {"[Settings]\nViewer\nUnknown=1\n;Viewer=C\n\n   \n", {defaultViewer, "", "Default"}},
        {"Viewer =X\n Viewer=Y\n", {defaultViewer, "", "Default"}},
        {"Viewer=A\r\nScreenMode=EGAVGA\r\n", {"A", "", "EGAVGA"}},
        {"Viewer=A\n\x1aViewer=B\n", {"A", "", "Default"}},
        {"Viewer=A\x1a" "B\n", {"A", "", "Default"}},
        {"Viewer=TAB\t\n", {"TAB\t", "", "Default"}},
        // A 2000-character line is read in pieces of 511: the first sets the
        // value, the others hold no '='.
        {"Viewer=" + std::string(2000, 'A') + "\nScreenMode=EGAVGA\n", {std::string(504, 'A'), "", "EGAVGA"}},
        {std::string(511, 'x') + "Viewer=TAIL\n", {"TAIL", "", "Default"}},
        {std::string(511, ' ') + "\nViewer=NEXT\n", {"NEXT", "", "Default"}},
        {bytes("Viewer=AB\0CD\nScreenMode=X\n"), {"AB", "", "X"}},
        {bytes("\0Viewer=Z\n"), {defaultViewer, "", "Default"}},
        {binaryGarbage() + "\nViewer=OK\n", {"OK", "", "Default"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        writeFile(host("WORK/TWINHUNT.INI"), cases[i].contents);
        // A new ConfigFile for each case, so that no value set by an earlier file remains.
        auto config = freshConfig();
        EXPECT_EQ(config->readFile(programPath()), 0) << "case " << i;
        EXPECT_EQ(values(*config), cases[i].expected) << "case " << i;
    }
}

// The bare file name is tried first, then the name put after the program path's last backslash:
// C:\HOME\TWINHUNT.EXE gives C:\HOME\TWINHUNT.INI.
TEST_F(ConfigFileTest, CurrentDirectoryBeforeProgramDirectory) {
    struct Case {
        const char* fileName;
        const char* givenProgramPath; // null: the real one, C:\HOME\TWINHUNT.EXE
        bool inCurrent;
        bool besideProgram;
        // 0 when a file was read; 1 when none was found, in which case the default stays and
        // readFrom is empty.
        int result;
        const char* viewer;
        const char* readFrom; // the file read, as the program names it
    };
    const Case cases[] = {
        {"TWINHUNT.INI", nullptr, true, true, 0, "CURRENT", "TWINHUNT.INI"},
        {"TWINHUNT.INI", nullptr, false, true, 0, "BESIDE", "C:\\HOME\\TWINHUNT.INI"},
        {"TWINHUNT.INI", nullptr, true, false, 0, "CURRENT", "TWINHUNT.INI"},
        {"TWINHUNT.INI", nullptr, false, false, 1, "GLANCE.COM", ""},
        {"twinhunt.ini", nullptr, false, true, 0, "BESIDE", "C:\\HOME\\twinhunt.ini"},
        // A name with a backslash is looked for only where it says.
        {"C:\\WORK\\TWINHUNT.INI", nullptr, false, true, 1, "GLANCE.COM", ""},
        {"C:\\WORK\\TWINHUNT.INI", nullptr, true, true, 0, "CURRENT", "C:\\WORK\\TWINHUNT.INI"},
        {"C:\\HOME\\TWINHUNT.INI", nullptr, true, true, 0, "BESIDE", "C:\\HOME\\TWINHUNT.INI"},
        // A program path without a backslash puts the second place in the current directory.
        {"TWINHUNT.INI", "TWINHUNT.EXE", false, true, 1, "GLANCE.COM", ""},
    };
    for (const Case& c : cases) {
        // Files of the previous case would otherwise still be found; a failed removal of an absent
        // file doesn't matter.
        std::remove(host("WORK/TWINHUNT.INI").c_str());
        std::remove(host("HOME/TWINHUNT.INI").c_str());
        if (c.inCurrent) writeFile(host("WORK/TWINHUNT.INI"), "Viewer=CURRENT\n");
        if (c.besideProgram) writeFile(host("HOME/TWINHUNT.INI"), "Viewer=BESIDE\n");
        auto config = freshConfig(c.fileName);
        const char* path = c.givenProgramPath ? c.givenProgramPath : programPath();
        std::string label = std::string(c.fileName) + " from " + path;
        EXPECT_EQ(config->readFile(path), c.result) << label;
        EXPECT_EQ(value(*config, "Viewer"), c.viewer) << label;
        EXPECT_EQ(config->readFrom(), c.readFrom) << label;
    }
}

TEST_F(ConfigFileTest, WithoutAFileNameNothingIsRead) {
    // The file is there to be found, so the result 1 below comes from the file name that was never
    // set.
    writeFile(host("WORK/TWINHUNT.INI"), "Viewer=X\n");
    ConfigFile config;
    config.addDefault("Viewer", "GLANCE.COM");
    EXPECT_EQ(config.readFile(programPath()), 1);
    EXPECT_EQ(value(config, "Viewer"), "GLANCE.COM");
}

TEST_F(ConfigFileTest, GetValueCopiesWithinTheBuffer) {
    auto config = freshConfig();
    struct Case {
        size_t bufferSize;
        const char* copied;
    };
    // The size includes the ending zero: 10 bytes hold the nine characters "GLANCE.CO", and 11 are
    // needed for the whole name.
    const Case cases[] = {{1, ""}, {4, "GLA"}, {10, "GLANCE.CO"}, {11, "GLANCE.COM"}, {40, "GLANCE.COM"}};
    for (const Case& c : cases) {
        char buffer[48];
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(config->getValue("Viewer", buffer, c.bufferSize), buffer);
        EXPECT_STREQ(buffer, c.copied) << c.bufferSize;
        // Nothing may be written from bufferSize on. Bytes between the ending zero and that limit
        // aren't checked.
        for (size_t i = c.bufferSize; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '#') << c.bufferSize;
    }
    char buffer[8] = "keep";
    // With size 0 there is no room even for the ending zero, so the buffer stays untouched, yet
    // the call still returns it, unlike the null for an unknown key.
    EXPECT_EQ(config->getValue("Viewer", buffer, 0), buffer);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(config->getValue("NoSuchKey", buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "keep");
}

TEST_F(ConfigFileTest, KeysMatchIgnoringCaseAndTheFirstEntryWins) {
    auto config = freshConfig();
    // A second default whose key differs only in case is accepted, but lookups keep finding the
    // first entry.
    ASSERT_EQ(config->addDefault("viewer", "SECOND"), 0);
    ConfigEntry* entry = config->findEntry("VIEWER");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->key(), "Viewer");
    // The whole key has to match: a shorter key or one with a trailing space finds nothing.
    EXPECT_EQ(config->findEntry("Viewe"), nullptr);
    EXPECT_EQ(config->findEntry("Viewer "), nullptr);

    writeFile(host("WORK/TWINHUNT.INI"), "VIEWER=FROMFILE\n");
    ASSERT_EQ(config->readFile(programPath()), 0);
    // The line from the file must reach the first entry, the one that lookups return; had it
    // changed only the second, this would still give GLANCE.COM.
    EXPECT_EQ(value(*config, "Viewer"), "FROMFILE");
    EXPECT_EQ(value(*config, "ScreenMode"), "Default");
}

} // namespace
