// The tag menu (F8), find (/ and F3) and the tables as text (--list) end to
// end: on the emulated screen, in the flag bytes of DUPES.IDX, on standard
// output, and with a table that can't be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <sys/wait.h>

#include "app/AppFixture.h"
#include "support/Mount.h"
#include "support/TestSupport.h"

using apptest::AppFixture;
using testsupport::readFile;
using testsupport::RunResult;
using testsupport::ScreenDump;

namespace {

constexpr int FirstListRow = 7;
constexpr int ListRows = 15;

uint16_t little16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
uint32_t little32(const std::string& bytes, size_t at) { return little16(bytes, at) | uint32_t{little16(bytes, at + 2)} << 16; }

// A record of the tables as the test reads them, apart from the program.
struct Record {
    std::string name;
    uint8_t flag;
    uint16_t time, date;
    uint32_t size;
    std::string directory;
};

std::vector<Record> records(const AppFixture& fixture) {
    const std::string index = readFile(fixture.home() + "/DUPES.IDX");
    const std::string data = readFile(fixture.home() + "/DUPES.DAT");
    std::vector<Record> out;
    for (size_t at = 0; at + 18 <= index.size(); at += 18) {
        Record r;
        r.name = index.substr(at, 13).c_str();
        r.flag = static_cast<uint8_t>(index[at + 13]);
        const uint32_t info = little32(index, at + 14);
        r.time = little16(data, info);
        r.date = little16(data, info + 2);
        r.size = little32(data, info + 4);
        const uint32_t path = little32(data, info + 8);
        r.directory = data.substr(path + 2, little16(data, path));
        out.push_back(r);
    }
    return out;
}

std::vector<uint8_t> flags(const AppFixture& fixture) {
    std::vector<uint8_t> out;
    for (const Record& r : records(fixture)) out.push_back(r.flag);
    return out;
}

// The number a line of the menu shows after its label; "" when no line has it.
std::string menuCount(const ScreenDump& screen, const std::string& label) {
    for (int row = 0; row < screen.rows; ++row) {
        const std::string text = screen.row(row);
        const size_t at = text.find(label);
        if (at == std::string::npos) continue;
        const size_t start = text.find_first_not_of(' ', at + label.size());
        const size_t end = text.find(' ', start);
        return text.substr(start, end - start);
    }
    return "";
}

// Each row of the view shows the state its record has in the tables: tagged
// in yellow, deleted in grey, plain in white, the current row on light grey.
void expectViewAgreesWithTables(const ScreenDump& screen, const std::vector<Record>& table, int firstRecord) {
    for (int line = 0; line < ListRows && firstRecord + line < static_cast<int>(table.size()); ++line) {
        const Record& r = table[static_cast<size_t>(firstRecord + line)];
        const uint8_t attribute = screen.attribute(FirstListRow + line, 3);
        const uint8_t foreground = attribute & 0x0F;
        const uint8_t expected = r.flag == 2 ? 0x0E : r.flag == 4 ? (attribute >> 4 == 7 ? 0x08 : 0x07) : 0x0F;
        EXPECT_EQ(foreground, expected) << "line " << line << " " << r.name << " flag " << int{r.flag};
        EXPECT_EQ(screen.cells(FirstListRow + line, 3, static_cast<int>(r.name.size())), r.name) << "line " << line;
    }
}

// DUP.TXT in A (2001, 1 byte), B (2005, 22 bytes) and C (2003, 333 bytes),
// ONE.TXT in A and B with equal dates and sizes, all built.
void groups(AppFixture& fixture) {
    const struct {
        const char* path;
        const char* contents;
        int year;
    } files[] = {
        {"TREE/A/DUP.TXT", "a", 2001},          {"TREE/B/DUP.TXT", "bbbbbbbbbbbbbbbbbbbbbb", 2005},
        {"TREE/C/DUP.TXT", nullptr, 2003},      {"TREE/A/ONE.TXT", "1234567", 2002},
        {"TREE/B/ONE.TXT", "1234567", 2002},
    };
    for (const auto& f : files) {
        fixture.file(f.path, f.contents ? f.contents : std::string(333, 'c'));
        testsupport::setModificationTime(fixture.host(f.path), f.year, 6, 1, 12, 0, 0);
    }
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    const RunResult build = fixture.run("Esc");
    ASSERT_EQ(build.exitStatus, 0) << build.standardError;
    ASSERT_EQ(records(fixture).size(), 5u);
}

std::string hostDirectoryOf(const Record& r) {
    // C:\...\TREE\A\ -> A
    const std::string d = r.directory.substr(0, r.directory.size() - 1);
    return d.substr(d.rfind('\\') + 1);
}

} // namespace

TEST(TagMenu, ShowsTheCountsAndEscChangesNothing) {
    AppFixture fixture;
    groups(fixture);
    // W with ONE tags both ONE.TXT (7 bytes each): one name left with no file.
    RunResult result = fixture.run("F8 Esc F8 w O N E Enter F8 Esc Esc");
    ASSERT_GE(result.screens.size(), 11u);
    const ScreenDump& before = result.screens[0];
    const ScreenDump& menu = result.screens[1];
    EXPECT_TRUE(menu.contains("Tag Files"));
    EXPECT_EQ(menuCount(menu, "Tagged files:"), "0");
    EXPECT_EQ(menuCount(menu, "Their size in bytes:"), "0");
    EXPECT_EQ(menuCount(menu, "Names with every file tagged:"), "0");
    for (const char* command : {"N  Keep the newest", "O  Keep the oldest", "L  Keep the largest", "S  Keep the smallest",
                                "F  Keep the first", "D  Tag every file in this directory", "T  Tag this directory and all",
                                "W  Tag the names that match", "I  Invert the tags", "U  Untag every file"})
        EXPECT_TRUE(menu.contains(command)) << command;
    // Esc puts back what the menu covered and changes nothing.
    for (int row = 0; row < before.rows; ++row) {
        EXPECT_EQ(result.screens[2].row(row), before.row(row)) << row;
        EXPECT_EQ(result.screens[2].attributes[static_cast<size_t>(row)], before.attributes[static_cast<size_t>(row)]);
    }
    // The prompt of W, as it is typed.
    EXPECT_TRUE(result.screens[4].contains("Tag Names Matching"));
    EXPECT_TRUE(result.screens[7].contains("ONE"));
    EXPECT_FALSE(result.screens[7].cursorOff);
    const ScreenDump& counted = result.screens[9];
    EXPECT_EQ(menuCount(counted, "Tagged files:"), "2");
    EXPECT_EQ(menuCount(counted, "Their size in bytes:"), "14");
    EXPECT_EQ(menuCount(counted, "Names with every file tagged:"), "1");
    EXPECT_TRUE(result.screens[10].cursorOff);
    const std::vector<Record> table = records(fixture);
    for (const Record& r : table) EXPECT_EQ(r.flag, r.name == "ONE.TXT" ? 2 : 0) << r.name;
    expectViewAgreesWithTables(result.lastScreen(), table, 0);
}

TEST(TagMenu, TheMenuHighlightsEachLetter) {
    AppFixture fixture;
    groups(fixture);
    RunResult result = fixture.run("F8 Esc Esc");
    const ScreenDump& menu = result.screens[1];
    for (int row = 0; row < menu.rows; ++row) {
        const std::string text = menu.row(row);
        const size_t at = text.find("Keep the newest");
        if (at == std::string::npos) continue;
        // The letter three columns before the text, white on blue; the text yellow.
        const int column = static_cast<int>(menu.text[static_cast<size_t>(row)].find(U"Keep the newest"));
        EXPECT_EQ(menu.cells(row, column - 3, 1), "N");
        EXPECT_EQ(menu.attribute(row, column - 3), 0x1F);
        EXPECT_EQ(menu.attribute(row, column), 0x1E);
        return;
    }
    ADD_FAILURE() << "no command N on the menu";
}

TEST(TagMenu, EachCommandWritesTheTablesAndTheViewShowsThem) {
    struct Case {
        const char* keys;       // from the first row
        const char* expected;   // per directory of DUP.TXT and ONE.TXT: "A:T" tagged
    };
    // Newest DUP.TXT is B's, oldest A's, largest C's, smallest A's; the two
    // ONE.TXT tie on everything: their first row stays.
    const Case cases[] = {
        {"F8 n", "DUP A:T B:. C:T|ONE first:. second:T"},
        {"F8 O", "DUP A:. B:T C:T|ONE first:. second:T"},
        {"F8 l", "DUP A:T B:T C:.|ONE first:. second:T"},
        {"F8 s", "DUP A:. B:T C:T|ONE first:. second:T"},
        {"F8 u", "DUP A:. B:. C:.|ONE first:. second:."},
        {"F8 w D U P Enter", "DUP A:T B:T C:T|ONE first:. second:."},
        {"F8 w * . T X T Enter F8 U", "DUP A:. B:. C:.|ONE first:. second:."},
        {"F8 i", "DUP A:T B:T C:T|ONE first:. second:."},
        {"F8 i F8 i", "DUP A:. B:. C:.|ONE first:. second:."},
    };
    for (const Case& c : cases) {
        AppFixture fixture;
        groups(fixture);
        RunResult result = fixture.run(std::string(c.keys) + " Esc");
        ASSERT_EQ(result.exitStatus, 0) << c.keys << ": " << result.standardError;
        const std::vector<Record> table = records(fixture);
        std::string dup = "DUP", one = "ONE";
        for (const Record& r : table) {
            const char state = r.flag == 2 ? 'T' : r.flag == 0 ? '.' : '?';
            if (r.name == "DUP.TXT") dup += " " + hostDirectoryOf(r) + ":" + state;
            else one += std::string(one.size() == 3 ? " first:" : " second:") + state;
        }
        // The list's order of DUP.TXT is the sort's: report it by directory.
        std::map<std::string, char> byDirectory;
        for (const Record& r : table)
            if (r.name == "DUP.TXT") byDirectory[hostDirectoryOf(r)] = r.flag == 2 ? 'T' : '.';
        std::string sortedDup = "DUP";
        for (const auto& [directory, state] : byDirectory) sortedDup += " " + directory + ":" + state;
        EXPECT_EQ(sortedDup + "|" + one, c.expected) << c.keys;
        // The cursor stays on the first row; the view shows the tables.
        EXPECT_EQ(result.lastScreen().attribute(FirstListRow, 3) >> 4, 7) << c.keys;
        expectViewAgreesWithTables(result.lastScreen(), table, 0);
    }
}

TEST(TagMenu, DirectoryAndTreeFromTheCurrentRow) {
    AppFixture fixture;
    for (const char* path : {"TREE/X/F.TXT", "TREE/X/Y/F.TXT", "TREE/XY/F.TXT", "TREE/X/G.TXT", "TREE/Z/G.TXT"})
        fixture.file(path, path);
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    ASSERT_EQ(fixture.run("Esc").exitStatus, 0);
    std::vector<Record> table = records(fixture);
    int onX = -1;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == "F.TXT" && hostDirectoryOf(table[i]) == "X") onX = static_cast<int>(i);
    ASSERT_GE(onX, 0);
    const std::string down = onX > 0 ? "Down*" + std::to_string(onX) + " " : "";
    struct Case {
        const char* letter;
        std::vector<std::string> tagged; // directories of the tagged files
    };
    const Case cases[] = {{"d", {"X/F.TXT", "X/G.TXT"}}, {"T", {"X/F.TXT", "X/G.TXT", "Y/F.TXT"}}};
    for (const Case& c : cases) {
        fixture.run("F8 u Esc");
        RunResult result = fixture.run(down + "F8 " + c.letter + " Esc");
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        table = records(fixture);
        std::vector<std::string> tagged;
        for (const Record& r : table)
            if (r.flag == 2) tagged.push_back(hostDirectoryOf(r) + "/" + r.name);
        std::sort(tagged.begin(), tagged.end());
        EXPECT_EQ(tagged, c.tagged) << c.letter;
        EXPECT_EQ(result.lastScreen().attribute(FirstListRow + onX, 3) >> 4, 7) << "the cursor stays";
        expectViewAgreesWithTables(result.lastScreen(), table, 0);
    }
}

TEST(TagMenu, DeletedRowsAreNeverTagged) {
    AppFixture fixture;
    groups(fixture);
    // The first row's file goes; W * then tags every other one, U untags them.
    RunResult result = fixture.run("Del F8 w * Enter Esc");
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    std::vector<uint8_t> now = flags(fixture);
    EXPECT_EQ(now, (std::vector<uint8_t>{4, 2, 2, 2, 2}));
    fixture.run("F8 u Esc");
    EXPECT_EQ(flags(fixture), (std::vector<uint8_t>{4, 0, 0, 0, 0}));
    // Keep the first: the first live row of DUP.TXT is its second.
    fixture.run("F8 f Esc");
    EXPECT_EQ(flags(fixture), (std::vector<uint8_t>{4, 0, 2, 0, 2}));
}

TEST(Find, SlashFindsTheNextRowWrappingAndF3FindsAgain) {
    AppFixture fixture;
    fixture.pairs(60, "F", 4); // F0000.TXT .. F0059.TXT twice: records 0 .. 119
    RunResult result = fixture.run("/ F 0 0 4 2 Enter F3 F3 / z Enter Esc End / * . t x t Enter Esc",
                                   {fixture.host("TREE")});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    // Screens: 0 list, 1..6 the prompt, 7 after Enter, 8 after F3, 9 after F3.
    ASSERT_GE(result.screens.size(), 20u);
    EXPECT_TRUE(result.screens[1].contains("Find Name"));
    const ScreenDump& found = result.screens[7];
    // Record 84, the first F0042.TXT, on the last line as End shows a row.
    EXPECT_EQ(found.cells(FirstListRow + ListRows - 1, 3, 9), "F0042.TXT");
    EXPECT_EQ(found.attribute(FirstListRow + ListRows - 1, 3), 0x7F);
    EXPECT_EQ(found.cells(FirstListRow, 3, 9), "F0035.TXT");
    // F3: the second one, one line further down.
    const ScreenDump& again = result.screens[8];
    EXPECT_EQ(again.cells(FirstListRow + ListRows - 1, 3, 9), "F0042.TXT");
    EXPECT_EQ(again.cells(FirstListRow + ListRows - 2, 3, 9), "F0042.TXT");
    EXPECT_EQ(again.attribute(FirstListRow + ListRows - 1, 3), 0x7F);
    EXPECT_EQ(again.attribute(FirstListRow + ListRows - 2, 3), 0x1F);
    // F3 once more wraps round to the first, in the view: the highlight moves.
    const ScreenDump& wrapped = result.screens[9];
    EXPECT_EQ(wrapped.attribute(FirstListRow + ListRows - 2, 3), 0x7F);
    EXPECT_EQ(wrapped.attribute(FirstListRow + ListRows - 1, 3), 0x1F);
    // A name no row has: "Not found", and the cursor stays.
    const ScreenDump& notFound = result.screens[12];
    EXPECT_TRUE(notFound.contains("Not found"));
    EXPECT_EQ(result.screens[13].attribute(FirstListRow + ListRows - 2, 3), 0x7F);
    // From the last row the search wraps to the top.
    const ScreenDump& top = result.lastScreen();
    EXPECT_EQ(top.cells(FirstListRow, 3, 9), "F0000.TXT");
    EXPECT_EQ(top.attribute(FirstListRow, 3), 0x7F);
}

TEST(Find, F3BeforeAnyFindAsksForTheName) {
    AppFixture fixture;
    fixture.pairs(3, "F", 4);
    RunResult result = fixture.run("F3 F 0 0 0 2 Enter Esc", {fixture.host("TREE")});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(result.screens[1].contains("Find Name"));
    EXPECT_EQ(result.lastScreen().attribute(FirstListRow + 4, 3), 0x7F);
    EXPECT_EQ(result.lastScreen().cells(FirstListRow + 4, 3, 9), "F0002.TXT");
}

namespace {

// The listing's escapes, written out for the few bytes the fixture uses.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c == '\xE9') out += "\\xE9";
        else out += c;
    }
    return out;
}

int hexDigit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// The bytes a field of the text stands for: its \t, \n, \\ and \xHH undone.
std::string unescaped(const std::string& field) {
    std::string bytes;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            bytes += field[i];
            continue;
        }
        const char kind = field[++i];
        if (kind == 't') bytes += '\t';
        else if (kind == 'n') bytes += '\n';
        else if (kind == 'x' && i + 2 < field.size()) {
            bytes += static_cast<char>(hexDigit(field[i + 1]) << 4 | hexDigit(field[i + 2]));
            i += 2;
        } else bytes += kind;
    }
    return bytes;
}

// The text of the JSON string under key in a line, as a JSON reader takes it.
std::string jsonText(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":\"");
    if (at == std::string::npos) return "(no " + key + ")";
    std::string text;
    for (at += key.size() + 4; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] != '\\') {
            text += line[at];
            continue;
        }
        const char escape = line[++at];
        if (escape == 'n') text += '\n';
        else if (escape == 't') text += '\t';
        else if (escape == '\\' || escape == '"' || escape == '/') text += escape;
        else return "(escape " + std::string(1, escape) + " in " + key + ")";
    }
    return text;
}

// The fields of a line of the text, its line end left off.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t') out.emplace_back();
        else if (c != '\n') out.back() += c;
    }
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

std::string modified(uint16_t date, uint16_t time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", 1980 + (date >> 9), date >> 5 & 15, date & 31,
                  time >> 11, time >> 5 & 63, (time & 31) * 2);
    return text;
}

RunResult list(const AppFixture& fixture, const std::string& option, const std::string& more = "") {
    testsupport::RunOptions options;
    options.headless = false;
    options.arguments = {option};
    if (!more.empty()) options.arguments.push_back(more);
    options.home = fixture.home();
    options.workingDirectory = fixture.drive();
    options.environment["TWINHUNT_DRIVES"] = "C=" + fixture.drive();
    return testsupport::runTwinHunt(options);
}

} // namespace

TEST(ListOption, TheTablesLineByLineWithEscapedNames) {
    AppFixture fixture;
    // Each file a size of its own, so that a record names its host file.
    // The byte E9 and the text \xE9 are two names, and stay two in both formats.
    const std::vector<std::string> names = {"tab\there.txt", "line\nend.txt", std::string("caf\xE9.txt"),
                                            "caf\\xE9.txt", "back\\slash.txt", "PLAIN.TXT"};
    std::map<uint32_t, std::string> hostBySize;
    uint32_t size = 1;
    for (const std::string& name : names)
        for (const char* directory : {"TREE/A/", "TREE/B/"}) {
            fixture.file(directory + name, std::string(size, 'x'));
            hostBySize[size++] = fixture.host(directory + name);
        }
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    // A tag, and a deleted file whose host path is then gone.
    RunResult built = fixture.run("Space Down*3 Del Esc");
    ASSERT_EQ(built.exitStatus, 0) << built.standardError;

    const RunResult text = list(fixture, "--list");
    EXPECT_EQ(text.exitStatus, 0) << text.standardError;
    EXPECT_EQ(text.standardError, "");
    std::string expected = "group\tstate\tsize\tmodified\tdos_path\thost_path\tsame\n";
    int group = 0;
    std::string previous;
    const std::vector<Record> table = records(fixture);
    ASSERT_EQ(table.size(), 12u);
    for (const Record& r : table) {
        if (r.name != previous) ++group;
        previous = r.name;
        const std::string state = r.flag == 2 ? "tagged" : r.flag == 4 ? "deleted" : "";
        const std::string host = r.flag == 4 ? "" : hostBySize.at(r.size);
        expected += std::to_string(group) + "\t" + state + "\t" + std::to_string(r.size) + "\t" +
                    modified(r.date, r.time) + "\t" + escaped(r.directory + r.name) + "\t" + escaped(host) + "\t\n";
    }
    EXPECT_EQ(text.standardOutput, expected);
    EXPECT_NE(text.standardOutput.find("tab\\there.txt"), std::string::npos);
    EXPECT_NE(text.standardOutput.find("line\\nend.txt"), std::string::npos);
    EXPECT_NE(text.standardOutput.find("caf\\xE9.txt"), std::string::npos);

    const RunResult json = list(fixture, "--list=json");
    EXPECT_EQ(json.exitStatus, 0) << json.standardError;
    size_t lines = 0;
    for (char c : json.standardOutput) lines += c == '\n';
    EXPECT_EQ(lines, table.size());
    EXPECT_NE(json.standardOutput.find("/TREE/A/tab\\\\there.txt\",\"same\":null}"), std::string::npos) << json.standardOutput;
    EXPECT_NE(json.standardOutput.find("/caf\\\\xE9.txt\",\"same\":null}"), std::string::npos);
    EXPECT_NE(json.standardOutput.find("/caf\\\\\\\\xE9.txt\",\"same\":null}"), std::string::npos);
    EXPECT_NE(json.standardOutput.find("\"state\":\"tagged\""), std::string::npos);
    EXPECT_NE(json.standardOutput.find("\"host_path\":\"\",\"same\":null}"), std::string::npos);
    EXPECT_EQ(json.standardOutput.rfind("{\"group\":1,\"state\":", 0), 0u);

    // Every record of both formats decodes back to the bytes of its one host
    // name and DOS path.
    const std::vector<std::string> textLines = linesOf(text.standardOutput);
    const std::vector<std::string> jsonLines = linesOf(json.standardOutput);
    ASSERT_EQ(textLines.size(), table.size() + 1);
    ASSERT_EQ(jsonLines.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const Record& r = table[i];
        const std::string host = r.flag == 4 ? "" : hostBySize.at(r.size);
        const std::vector<std::string> columns = fields(textLines[i + 1]);
        ASSERT_EQ(columns.size(), 7u) << textLines[i + 1];
        EXPECT_EQ(unescaped(columns[5]), host) << textLines[i + 1];
        EXPECT_EQ(unescaped(columns[4]), r.directory + r.name) << textLines[i + 1];
        EXPECT_EQ(unescaped(jsonText(jsonLines[i], "host_path")), host) << jsonLines[i];
        EXPECT_EQ(unescaped(jsonText(jsonLines[i], "dos_path")), r.directory + r.name) << jsonLines[i];
    }
}

TEST(ListOption, WithoutTablesOrWithAnotherFormatOrAFullOutput) {
    AppFixture fixture;
    RunResult none = list(fixture, "--list");
    EXPECT_EQ(none.exitStatus, 4);
    EXPECT_EQ(none.standardOutput, "");
    EXPECT_EQ(none.standardError, "twinhunt: no tables in " + fixture.home() + " to list\n");
    EXPECT_FALSE(fixture.tablesPresent());

    fixture.pairs(2, "F", 4);
    ASSERT_EQ(fixture.run("Esc", {fixture.host("TREE")}).exitStatus, 0);
    RunResult xml = list(fixture, "--list=xml");
    EXPECT_EQ(xml.exitStatus, 2);
    EXPECT_EQ(xml.standardOutput, "");
    EXPECT_NE(xml.standardError.find("--list=xml"), std::string::npos);
    RunResult withDirectory = list(fixture, "--list", "C:\\TREE");
    EXPECT_EQ(withDirectory.exitStatus, 2);
    EXPECT_EQ(withDirectory.standardOutput, "");
    EXPECT_EQ(withDirectory.standardError,
              "twinhunt: --list lists the tables of the last search and takes nothing else\n");

    const std::string command = "cd '" + fixture.drive() + "' && TWINHUNT_DRIVES='C=" + fixture.drive() +
                                "' TWINHUNT_HOME='" + fixture.home() + "' '" + TWINHUNT_BINARY +
                                "' --list > /dev/full 2> err.txt";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(readFile(fixture.host("err.txt")), "twinhunt: can't write the list of the tables to standard output\n");
}

TEST(ListOption, NeverWaitsForABuildThatHoldsTheDirectory) {
    AppFixture fixture;
    fixture.pairs(2, "F", 4);
    ASSERT_EQ(fixture.run("Esc", {fixture.host("TREE")}).exitStatus, 0);
    // The lock a build holds on the program's directory, held while --list runs.
    const std::string command = "cd '" + fixture.drive() + "' && flock -n '" + fixture.home() +
                                "' env TWINHUNT_DRIVES='C=" + fixture.drive() + "' TWINHUNT_HOME='" + fixture.home() +
                                "' '" + TWINHUNT_BINARY + "' --list > out.txt 2> err.txt";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(fixture.host("err.txt"));
    const std::string out = readFile(fixture.host("out.txt"));
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
}

TEST(TagMenuFaults, AWriteThatFailsLeavesTheTablesAsTheyWereAndSaysSo) {
    AppFixture fixture;
    fixture.pairs(3000, "F", 4); // 6,000 records: 108,000 bytes of index, two blocks
    fixture.file("HOME/TWINHUNT.INI", "SearchDirectories=C:\\TREE\n");
    ASSERT_EQ(fixture.run("F8 w * Enter Esc").exitStatus, 0);
    const std::string before = readFile(fixture.home() + "/DUPES.IDX");
    ASSERT_EQ(before.size(), 108000u);
    ASSERT_EQ(flags(fixture), std::vector<uint8_t>(6000, 2));

    // Past 102,400 bytes no write can go: the untagging fails in its second block.
    const std::string command = "ulimit -f 200; cd '" + fixture.drive() + "' && TWINHUNT_KEYS='F8 u Esc Esc' " +
                                "TWINHUNT_SCREEN=screen.txt TWINHUNT_DRIVES='C=" + fixture.drive() +
                                "' TWINHUNT_HOME='" + fixture.home() + "' '" + TWINHUNT_BINARY + "' 2> err.txt";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(fixture.host("err.txt"));
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), before);
    const std::vector<ScreenDump> screens = testsupport::parseScreenFile(readFile(fixture.host("screen.txt")));
    ASSERT_GE(screens.size(), 4u);
    EXPECT_TRUE(screens[2].contains("Unable to Tag Files:"));
    EXPECT_TRUE(screens[2].contains("Writing the tags failed; the tables are as before"));
    // The rows still show the tags the tables hold.
    expectViewAgreesWithTables(screens.back(), records(fixture), 0);
}

TEST(TagMenuFaults, ReadOnlyTablesAreLeftAloneAndTheBoxSaysSo) {
    if (!testsupport::TmpfsMount::possible()) GTEST_SKIP() << "needs root to mount a read-only file system";
    AppFixture fixture;
    testsupport::TmpfsMount disk(fixture.home(), "64k");
    groups(fixture);
    ASSERT_EQ(fixture.run("Space Esc").exitStatus, 0);
    const std::string before = readFile(fixture.home() + "/DUPES.IDX");
    ASSERT_TRUE(disk.makeReadOnly());
    RunResult result = fixture.run("F8 u Esc Esc");
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_TRUE(result.anyScreenContains("The tables can't be written; no tag was changed"));
    EXPECT_EQ(readFile(fixture.home() + "/DUPES.IDX"), before);
    // A command that changes nothing needs no box.
    RunResult nothing = fixture.run("F8 w Z Enter Esc");
    EXPECT_FALSE(nothing.anyScreenContains("Unable to Tag Files:"));
}
