// Whole builds in-process: scan, sort, sift and the two tables, byte for
// byte, with the Status window's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <memory>
#include <regex>
#include <unistd.h>
#include <vector>

#include "builder/BuildFixture.h"
#include "tables/IdentityRecord.h"
#include "platform/DosServices.h"
#include "support/AccessChecks.h"
#include "support/Mount.h"
#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"

using namespace builder;

using buildtest::indexNames;
using buildtest::indexRecord;
using buildtest::infoRecord;
using buildtest::packedDate;
using buildtest::packedTime;
using buildtest::pathRecord;

namespace {

// As the 23 columns of the Status window show them.
const std::vector<std::string> SuccessLines = {
    "Scanning complete...", "Loading temp files...", "Preparing for sorting..", "Sorting records...",
    "complete.",            "Sifting duplicates...", "Writing DUPES.DAT...",     "and DUPES.IDX...",
    "Deleting temp files...", "Done!",
};

std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class Build : public buildtest::BuildFixture {
protected:
    void stamped(const std::string& relative, const std::string& contents, int year, int month, int day, int hour,
                 int minute, int second) {
        file(relative, contents);
        testsupport::setModificationTime(drive() + "/" + relative, year, month, day, hour, minute, second);
    }
    // The last lines of the Status window.
    void expectLastLines(const std::vector<std::string>& expected, const std::string& label) {
        const std::vector<std::string> lines = statusLines();
        ASSERT_GE(lines.size(), expected.size()) << label;
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()), expected)
            << label << ": " << ::testing::PrintToString(lines);
    }
    bool regularFile(const char* name) const {
        struct stat st;
        return lstat((home() + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    // A tree with a pair, a group of three and two single names; all names
    // of one length, so no byte of the name fields depends on the one before.
    void pairAndTriple() {
        stamped("TREE/ROOT.TXT", "r", 2001, 1, 1, 0, 0, 0);
        stamped("TREE/A/PAIR.TXT", "pa", 2002, 2, 2, 2, 2, 2);
        stamped("TREE/A/SAME.TXT", "abc", 2003, 3, 15, 10, 5, 42);
        stamped("TREE/A/UNIQ.TXT", "u", 2004, 4, 4, 4, 4, 4);
        stamped("TREE/B/PAIR.TXT", "pbpb", 2005, 5, 5, 5, 5, 6);
        stamped("TREE/B/SAME.TXT", std::string(70000, 's'), 1991, 3, 9, 23, 59, 58);
        stamped("TREE/B/C/SAME.TXT", "", 1980, 1, 1, 0, 0, 0);
    }
};

} // namespace

TEST_F(Build, WritesBothTablesByteForByte) {
    pairAndTriple();
    writeOldTables();
    ASSERT_NO_FATAL_FAILURE(start());
    const Outcome outcome = build({"C:\\TREE"});
    EXPECT_EQ(outcome.result, BuildOutcome::Built);
    EXPECT_EQ(outcome.foundCount, 3); // adjacent equal pairs: one of PAIR, two of SAME

    // Scan order: ROOT, PAIR(A), SAME(A), UNIQ, PAIR(B), SAME(B), SAME(B\C).
    // Kept in scan order, one PathRecord per run of one directory.
    const std::string expectedData = pathRecord("C:\\TREE\\A\\") +                              // 0
                                     infoRecord(packedTime(2, 2, 2), packedDate(2002, 2, 2), 2, 0) + // 12
                                     infoRecord(packedTime(10, 5, 42), packedDate(2003, 3, 15), 3, 0) + // 24
                                     pathRecord("C:\\TREE\\B\\") +                              // 36
                                     infoRecord(packedTime(5, 5, 6), packedDate(2005, 5, 5), 4, 36) + // 48
                                     infoRecord(packedTime(23, 59, 58), packedDate(1991, 3, 9), 70000, 36) + // 60
                                     pathRecord("C:\\TREE\\B\\C\\") +                           // 72
                                     infoRecord(0, packedDate(1980, 1, 1), 0, 72);              // 86
    EXPECT_EQ(table("DUPES.DAT"), expectedData);

    // Name order; inside the groups the order the sort's steps leave
    // (records 1, 4 and 6, 5, 2 of the scan).
    const std::string expectedIndex = indexRecord("PAIR.TXT", 12) + indexRecord("PAIR.TXT", 48) +
                                      indexRecord("SAME.TXT", 86) + indexRecord("SAME.TXT", 60) +
                                      indexRecord("SAME.TXT", 24);
    EXPECT_EQ(table("DUPES.IDX"), expectedIndex);

    EXPECT_TRUE(tempFilesGone());
    EXPECT_EQ(statusLines(), joined({"ROOT.TXT", "PAIR.TXT", "SAME.TXT", "UNIQ.TXT", "PAIR.TXT", "SAME.TXT", "SAME.TXT"},
                                    SuccessLines));
    EXPECT_EQ(statusTitle(), "Status");
    EXPECT_EQ(pathTitle(), "C:\\TREE");
    EXPECT_EQ(pathWindowText(), "C:\\TREE\\B\\C\\");
}

TEST_F(Build, RebuildStartsEachDataFileWithAPathRecord) {
    stamped("TREE/A/X.TXT", "a", 2010, 10, 10, 10, 10, 10);
    stamped("TREE/B/X.TXT", "bb", 2011, 11, 11, 11, 11, 12);
    ASSERT_NO_FATAL_FAILURE(start());
    // The first build's last directory is C:\TREE\B\, and so is the second's
    // first: its data file must still begin with a PathRecord.
    EXPECT_EQ(build({"C:\\TREE"}).result, BuildOutcome::Built);
    EXPECT_EQ(build({"C:\\TREE\\B", "C:\\TREE\\A"}).result, BuildOutcome::Built);
    EXPECT_EQ(table("DUPES.DAT").substr(0, 24), pathRecord("C:\\TREE\\B\\") +
                                                    infoRecord(packedTime(11, 11, 12), packedDate(2011, 11, 11), 2, 0));
}

// However many search directories, drives or mounts lead to a host
// directory, its files are recorded once, at the first path the walk took;
// each later way there is passed over as reached twice.
TEST_F(Build, EachDirectoryIsWalkedOnce) {
    pairAndTriple();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string drives;   // TWINHUNT_DRIVES beyond C:, relative to the drive's host directory
        bool bindMount;       // TREE/A shown again at TREE/B/BOUND
        std::vector<std::string> reachedTwice; // relative host paths
        std::string firstPairDirectory; // where the first PAIR.TXT's details say it is
    };
    const Case cases[] = {
        {"a search directory inside another", {"C:\\TREE", "C:\\TREE\\A\\"}, "", false, {"TREE/A"}, "C:\\TREE\\A\\"},
        {"the inner one first", {"C:\\TREE\\A", "C:\\TREE"}, "", false, {"TREE/A"}, "C:\\TREE\\A\\"},
        {"one directory twice", {"C:\\TREE", "C:\\TREE"}, "", false, {"TREE"}, "C:\\TREE\\A\\"},
        {"the drive's root and a directory on it", {"C:\\", "C:\\TREE\\B"}, "", false, {"TREE/B"},
         "C:\\TREE\\A\\"},
        {"two drives on one directory", {"C:\\TREE", "D:\\"}, ";D=TREE", false, {"TREE"}, "C:\\TREE\\A\\"},
        {"the other drive first", {"D:\\", "C:\\TREE"}, ";D=TREE", false, {"TREE"}, "D:\\A\\"},
        {"a bind mount", {"C:\\TREE"}, "", true, {"TREE/B/BOUND"}, "C:\\TREE\\A\\"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<testsupport::BindMount> bound;
        if (c.bindMount) {
            if (geteuid() != 0) continue;
            bound = std::make_unique<testsupport::BindMount>(drive() + "/TREE/A", drive() + "/TREE/B/BOUND");
            ASSERT_TRUE(bound->mounted()) << c.name;
        }
        std::string drives = "C=" + drive();
        if (!c.drives.empty()) drives += c.drives.substr(0, 3) + drive() + "/" + c.drives.substr(3);
        setenv("TWINHUNT_DRIVES", drives.c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(start());
        const Outcome outcome = build(c.arguments);
        EXPECT_EQ(outcome.result, BuildOutcome::Built) << c.name;
        const std::string index = table("DUPES.IDX");
        // Once each: PAIR.TXT of A and B, SAME.TXT of A, B and B\C; UNIQ.TXT stays single.
        EXPECT_EQ(indexNames(index),
                  (std::vector<std::string>{"PAIR.TXT", "PAIR.TXT", "SAME.TXT", "SAME.TXT", "SAME.TXT"}))
            << c.name;
        EXPECT_EQ(outcome.foundCount, 1u + 2u) << c.name;
        const std::string data = table("DUPES.DAT");
        EXPECT_EQ(data.substr(2, static_cast<uint8_t>(data[0])), c.firstPairDirectory) << c.name;

        std::vector<std::string> reachedTwice;
        for (const dos::PassedOver& passed : dos::directoryWalkReport().passedOver)
            if (passed.reason == dos::PassedOverReason::ReachedTwice) reachedTwice.push_back(passed.hostPath);
        std::vector<std::string> expected;
        for (const std::string& relative : c.reachedTwice) expected.push_back(host(relative));
        EXPECT_EQ(reachedTwice, expected) << c.name;
    }
}

TEST_F(Build, HiddenAndSystemFilesCountHiddenDirectoriesDoNot) {
    for (const char* side : {"X", "Y"}) {
        const std::string base = std::string("TREE/") + side;
        file(base + "/.secret");
        file(base + "/READONLY.TXT");
        chmod((drive() + "/" + base + "/READONLY.TXT").c_str(), 0444);
        file(base + "/.cache/INSIDE.TXT");
    }
    file("TREE/X/SUB/DEEP.TXT");
    std::filesystem::create_symlink(drive() + "/TREE/X/SUB", drive() + "/TREE/Y/SUBLINK");
    ASSERT_NO_FATAL_FAILURE(start());

    EXPECT_EQ(build({"C:\\TREE"}).result, BuildOutcome::Built);
    const std::vector<std::string> names = indexNames(table("DUPES.IDX"));
    ASSERT_EQ(names.size(), 4u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0], "READONLY.TXT");
    EXPECT_EQ(names[1], "READONLY.TXT");
    EXPECT_EQ(names[2].substr(0, 2), "S~"); // .secret under its alias
    EXPECT_EQ(names[3], names[2]);
}

// A symbolic link is a second name of a file listed at its own path, or of
// nothing: a build never records one, and its log names each.
TEST_F(Build, LinksAreNeverRecorded) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // the link (below B) and its target
        std::vector<std::string> logged;                         // the log's lines for them, in walk order
    };
    const std::string outside = home() + "/OUTSIDE.TXT"; // on no drive
    testsupport::writeFile(outside, "o");
    const Case cases[] = {
        {"to a file", {{"THESIS.TXT", "../A/THESIS.TXT"}}, {"not recorded: a symbolic link: B/THESIS.TXT"}},
        {"to a directory", {{"ALINK", "../A"}}, {"not entered: a link: B/ALINK"}},
        {"dangling", {{"THESIS.TXT", "nowhere"}}, {"not recorded: a symbolic link: B/THESIS.TXT"}},
        {"a chain",
         {{"THESIS.TXT", "SECOND.TXT"}, {"SECOND.TXT", "../A/THESIS.TXT"}},
         {"not recorded: a symbolic link: B/SECOND.TXT", "not recorded: a symbolic link: B/THESIS.TXT"}},
        {"outside the drives", {{"THESIS.TXT", outside}}, {"not recorded: a symbolic link: B/THESIS.TXT"}},
    };
    int n = 0;
    std::vector<std::string> trees;
    for (const Case& c : cases) {
        const std::string tree = "T" + std::to_string(n++);
        file(tree + "/A/THESIS.TXT");
        file(tree + "/A/PAIR.TXT");
        file(tree + "/B/PAIR.TXT");
        for (const auto& [link, target] : c.links) std::filesystem::create_symlink(target, host(tree + "/B/" + link));
        trees.push_back(tree);
    }
    ASSERT_NO_FATAL_FAILURE(start());
    n = 0;
    for (const Case& c : cases) {
        const std::string& tree = trees[static_cast<size_t>(n++)];
        ASSERT_EQ(build({"C:\\" + tree}).result, BuildOutcome::Built) << c.name;
        EXPECT_EQ(indexNames(table("DUPES.IDX")), (std::vector<std::string>{"PAIR.TXT", "PAIR.TXT"})) << c.name;
        const std::string log = table("DUPES.LOG");
        std::string expected = "Passed over: " + std::to_string(c.logged.size()) + "\n";
        for (const std::string& line : c.logged) {
            const size_t colon = line.rfind(": ");
            expected += line.substr(0, colon + 2) + host(tree) + "/" + line.substr(colon + 2) + "\n";
        }
        EXPECT_NE(log.find(expected), std::string::npos) << c.name << "\n" << log;
    }
}

TEST_F(Build, EmptyDirectoriesWriteNoPathRecord) {
    file("TREE/A/X.TXT", "1");
    directory("TREE/B");
    file("TREE/C/D/X.TXT", "22");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(build({"C:\\TREE"}).result, BuildOutcome::Built);
    const std::string data = table("DUPES.DAT");
    ASSERT_EQ(data.size(), 12u + 12u + 14u + 12u);
    EXPECT_EQ(data.substr(0, 12), pathRecord("C:\\TREE\\A\\"));
    EXPECT_EQ(data.substr(24, 14), pathRecord("C:\\TREE\\C\\D\\"));
}

TEST_F(Build, SearchDirectoriesFromTheSetting) {
    file("TREE/A/ONE.TXT");
    file("TREE/B/ONE.TXT");
    file("TREE/B/TWO.TXT");
    struct Case {
        std::vector<std::string> arguments;
        std::string setting;
        BuildOutcome result;
        uint32_t foundCount;
        std::vector<std::string> searched;
        std::vector<std::string> missing;
    };
    constexpr BuildOutcome Built = BuildOutcome::Built;
    constexpr BuildOutcome None = BuildOutcome::NoDuplicates;
    const std::string tree = drive() + "/TREE";
    const Case cases[] = {
        {{}, "C:\\TREE\\A C:\\TREE\\B", Built, 1, {"C:\\TREE\\A", "C:\\TREE\\B"}, {}},
        // A directory given twice is searched once: its one file is no duplicate of itself.
        {{}, "C:\\TREE\\A C:\\TREE\\A", None, 0, {"C:\\TREE\\A", "C:\\TREE\\A"}, {}},
        {{}, "C:\\TREE\\A ", None, 0, {"C:\\TREE\\A"}, {}}, // a trailing space adds nothing
        // Two spaces: the current directory, the drive's root.
        {{}, "C:\\TREE\\B  C:\\TREE\\A", Built, 1, {"C:\\TREE\\B", "C:\\", "C:\\TREE\\A"}, {}},
        {{}, " C:\\TREE\\B", Built, 1, {"C:\\", "C:\\TREE\\B"}, {}}, // a leading space likewise
        // Items that fail the check, or name nothing, are passed over and named.
        {{}, "1:\\TREE C:\\TREE\\A C:\\NOWHERE C:\\TREE\\A\\ONE.TXT C:\\TREE\\B", Built, 1,
         {"C:\\TREE\\A", "C:\\TREE\\B"}, {"1:\\TREE", "C:\\NOWHERE", "C:\\TREE\\A\\ONE.TXT"}},
        // Host paths are searched in their DOS form, relative ones from the working directory.
        {{}, tree + "/A TREE/B/ " + tree + "/nowhere", Built, 1, {"C:\\TREE\\A", "C:\\TREE\\B"},
         {tree + "/nowhere"}},
        {{"C:\\TREE\\B"}, "C:\\TREE\\A C:\\TREE\\A", None, 0, {"C:\\TREE\\B"}, {}}, // arguments win
        {{"C:\\TREE\\A", "C:\\TREE\\B"}, "", Built, 1, {"C:\\TREE\\A", "C:\\TREE\\B"}, {}},
    };
    const std::string saved = std::filesystem::current_path().string();
    std::filesystem::current_path(drive());
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(start());
        const Outcome outcome = build(c.arguments, c.setting);
        EXPECT_EQ(outcome.result, c.result) << c.setting;
        EXPECT_EQ(outcome.foundCount, c.foundCount) << c.setting;
        EXPECT_EQ(outcome.searched, c.searched) << c.setting;
        EXPECT_EQ(outcome.missing, c.missing) << c.setting;
        EXPECT_TRUE(tempFilesGone()) << c.setting;
    }
    std::filesystem::current_path(saved);
}

TEST_F(Build, NothingToKeepLeavesTheOldTables) {
    file("TREE/A/ONE.TXT");
    file("TREE/B/TWO.TXT");
    file("TREE/B/one.txt.bak"); // an alias, not ONE.TXT
    directory("EMPTY");
    struct Case {
        std::vector<std::string> arguments;
        uint32_t foundCount;
        std::vector<std::string> lastLines;
    };
    const Case cases[] = {
        {{"C:\\TREE"}, 0, {"Sifting duplicates..."}},      // all names differ: no line of its own
        {{"C:\\TREE\\A"}, 0, {"Sifting duplicates..."}},   // a single file
        {{"C:\\EMPTY"}, 0, {"None found"}},
        {{"C:\\MISSING", "Q:\\"}, 0, {"None found"}},      // nothing there, no line of its own
    };
    for (const Case& c : cases) {
        writeOldTables();
        ASSERT_NO_FATAL_FAILURE(start());
        const Outcome outcome = build(c.arguments);
        EXPECT_EQ(outcome.result, BuildOutcome::NoDuplicates) << c.arguments[0];
        EXPECT_EQ(outcome.foundCount, c.foundCount) << c.arguments[0];
        expectLastLines(c.lastLines, c.arguments[0]);
        EXPECT_EQ(table("DUPES.IDX"), OldIndex);
        EXPECT_EQ(table("DUPES.DAT"), OldData);
        EXPECT_TRUE(tempFilesGone());
    }
}

TEST_F(Build, AKeyStopsTheScan) {
    file("TREE/A/X.TXT");
    file("TREE/A/Y.TXT");
    file("TREE/B/X.TXT");
    file("TREE/B/Y.TXT");
    struct Case {
        const char* keys;
        std::vector<std::string> arguments;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Stopped after the first file; the second argument is never walked.
        {"!Esc", {"C:\\TREE\\A", "C:\\TREE\\B"}, {"X.TXT", "Terminated by user."}},
        // Stopped at the first directory entry, before any file.
        {"!Esc", {"C:\\TREE", "C:\\TREE"}, {"None found"}},
    };
    for (const Case& c : cases) {
        writeOldTables();
        ASSERT_NO_FATAL_FAILURE(start(c.keys));
        const Outcome outcome = build(c.arguments);
        EXPECT_EQ(outcome.result, BuildOutcome::Stopped);
        EXPECT_EQ(statusLines(), c.lines);
        EXPECT_EQ(table("DUPES.IDX"), OldIndex);
        EXPECT_EQ(table("DUPES.DAT"), OldData);
        EXPECT_TRUE(tempFilesGone());
        EXPECT_EQ(statusTitle(), "Status");
    }
}

TEST_F(Build, FileLimit) {
    // Two directories of the same 8,191 names: 16,382 files, all duplicates.
    for (const char* side : {"A", "B"}) {
        directory(std::string("TREE/") + side);
        for (int i = 0; i < 8191; ++i)
            testsupport::writeFile(drive() + "/TREE/" + side + "/F" + std::to_string(i) + ".TXT", "");
    }
    writeOldTables();
    ASSERT_NO_FATAL_FAILURE(start());
    Outcome outcome = build({"C:\\TREE"});
    EXPECT_EQ(outcome.result, BuildOutcome::Built);
    EXPECT_EQ(outcome.foundCount, 8191);
    EXPECT_EQ(table("DUPES.IDX").size(), 16382u * 18u);
    const std::string fullIndex = table("DUPES.IDX");
    const std::string fullData = table("DUPES.DAT");

    // One more is too many: the tables just written stay.
    file("TREE/ONE_MORE.TXT");
    ASSERT_NO_FATAL_FAILURE(start());
    outcome = build({"C:\\TREE"});
    EXPECT_EQ(outcome.result, BuildOutcome::TooManyFiles);
    expectLastLines({"Scanning complete...", "Too many files:", "16,382 at most"}, "16,383 files");
    EXPECT_TRUE(table("DUPES.IDX") == fullIndex);
    EXPECT_TRUE(table("DUPES.DAT") == fullData);
    EXPECT_TRUE(tempFilesGone());
}

TEST_F(Build, FilesThatCannotBeOpened) {
    // A directory in the way can't be opened as a file, root or not.
    file("TREE/A/X.TXT");
    file("TREE/B/X.TXT");
    struct Case {
        const char* name;
        std::vector<std::string> lastLines;
        bool oldTablesStay;
        BuildOutcome result;
    };
    const Case cases[] = {
        {"DUPES_IDX.TMP", {"Can't create temp files"}, true, BuildOutcome::CantWriteTempFiles},
        {"DUPES_DAT.TMP", {"Can't create temp files"}, true, BuildOutcome::CantWriteTempFiles},
        // The new pair is written beside the old one but can't take its place.
        {"DUPES.IDX", {"and DUPES.IDX...", "Can't replace tables"}, true, BuildOutcome::CantWriteTables},
        {"DUPES.DAT", {"and DUPES.IDX...", "Can't replace tables"}, true, BuildOutcome::CantWriteTables},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(home());
        testsupport::makeDirectories(home());
        writeOldTables();
        std::filesystem::remove(home() + "/" + c.name);
        testsupport::makeDirectories(home() + "/" + c.name);
        ASSERT_NO_FATAL_FAILURE(start());

        const Outcome outcome = build({"C:\\TREE"});
        EXPECT_EQ(outcome.result, c.result) << c.name;
        expectLastLines(c.lastLines, c.name);
        if (c.oldTablesStay) {
            // The one in the way is a directory; the other stays as it was.
            if (std::string(c.name) != "DUPES.IDX") {
                EXPECT_EQ(table("DUPES.IDX"), OldIndex) << c.name;
            }
            if (std::string(c.name) != "DUPES.DAT") {
                EXPECT_EQ(table("DUPES.DAT"), OldData) << c.name;
            }
        } else {
            EXPECT_FALSE(regularFile("DUPES.IDX")) << c.name;
            EXPECT_FALSE(regularFile("DUPES.DAT")) << c.name;
        }
        EXPECT_FALSE(regularFile("DUPES_IDX.TMP")) << c.name;
        EXPECT_FALSE(regularFile("DUPES_DAT.TMP")) << c.name;
    }
}

// A build large enough to gather DUPES.INO's rows beside the writes of
// DUPES.DAT and DUPES.IDX, in more parts than one: each row holds the
// identity of a file of its name, every file's once.
TEST_F(Build, ALargeBuildGathersEachRowsIdentity) {
    const struct {
        const char* label;
        int secondNamesRepeated; // of B's 17,000 names, how many A has too
    } cases[] = {{"every file listed", 17000}, {"half of them", 8500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(host("TREE"));
        std::filesystem::remove_all(home());
        testsupport::makeDirectories(home());
        directory("TREE/A");
        directory("TREE/B");
        // Which file has each identity, by name.
        std::multiset<std::pair<std::string, uint64_t>> files;
        for (int i = 0; i < 17000; ++i) {
            char name[13];
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            char other[13];
            std::snprintf(other, sizeof other, "%c%05d.TXT", i < c.secondNamesRepeated ? 'F' : 'G', i);
            for (const auto& [side, fileName] : {std::pair{"A", name}, std::pair{"B", other}}) {
                const std::string path = drive() + "/TREE/" + side + "/" + fileName;
                testsupport::writeFile(path, "");
                struct stat status {};
                ASSERT_EQ(::stat(path.c_str(), &status), 0);
                files.emplace(fileName, static_cast<uint64_t>(status.st_ino));
            }
        }
        ASSERT_NO_FATAL_FAILURE(start());
        EXPECT_EQ(build({"C:\\TREE"}, "", 100000).result, BuildOutcome::Built);
        const std::vector<std::string> names = indexNames(table("DUPES.IDX"));
        const std::string identities = table("DUPES.INO");
        ASSERT_EQ(names.size(), 2u * static_cast<size_t>(c.secondNamesRepeated));
        ASSERT_EQ(identities.size(), names.size() * tables::IdentityRecord::Size);
        for (size_t row = 0; row < names.size(); ++row) {
            tables::IdentityRecord identity;
            identity.decode(reinterpret_cast<const uint8_t*>(identities.data()) + row * tables::IdentityRecord::Size,
                            tables::IdentityRecord::Size);
            const auto file = files.find({names[row], identity.identity.inode});
            ASSERT_NE(file, files.end()) << "row " << row << ", " << names[row];
            files.erase(file);
        }
        EXPECT_TRUE(tempFilesGone());
    }
}

TEST_F(Build, FullDiskLeavesNoHalfWrittenTables) {
    // 2,400 files of 1,200 names: DUPES_IDX.TMP takes 11 pages,
    // DUPES_DAT.TMP 8, DUPES_INO.TMP 15 and DUPES_LFN.TMP 7, the new
    // DUPES.DAT 8, DUPES.IDX 11, DUPES.INO 15 and DUPES.LFN 7, written beside
    // the old tables of one page each.
    for (const char* side : {"A", "B"}) {
        directory(std::string("TREE/") + side);
        for (int i = 0; i < 1200; ++i)
            testsupport::writeFile(drive() + "/TREE/" + side + "/F" + std::to_string(1000 + i) + ".TXT", "");
    }
    struct Case {
        int pages; // of the file system holding the program's directory
        std::vector<std::string> lastLines;
        bool oldTablesStay;
        BuildOutcome result;
    };
    const Case cases[] = {
        {16, {"Can't write temp files"}, true, BuildOutcome::CantWriteTempFiles},
        {44, {"Writing DUPES.DAT...", "Can't write DUPES.DAT"}, true, BuildOutcome::CantWriteTables},
        {56, {"and DUPES.IDX...", "Can't write DUPES.IDX"}, true, BuildOutcome::CantWriteTables},
        {71, {"and DUPES.IDX...", "Can't write DUPES.INO"}, true, BuildOutcome::CantWriteTables},
        {83, {"and DUPES.IDX...", "Can't write DUPES.LFN"}, true, BuildOutcome::CantWriteTables},
        {90, {"Deleting temp files...", "Done!"}, false, BuildOutcome::Built},
    };
    for (const Case& c : cases) {
        const std::string options = "size=" + std::to_string(c.pages * 4) + "k";
        if (mount("tmpfs", home().c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "a small file system for the program's directory needs a tmpfs mount: "
                         << std::strerror(errno);
        struct Unmount {
            std::string path;
            ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
        } unmount{home()};
        writeOldTables();
        ASSERT_NO_FATAL_FAILURE(start());
        const Outcome outcome = build({"C:\\TREE"});
        EXPECT_EQ(outcome.result, c.result) << c.pages;
        expectLastLines(c.lastLines, std::to_string(c.pages));
        if (c.oldTablesStay) {
            EXPECT_EQ(table("DUPES.IDX"), OldIndex) << c.pages;
            EXPECT_EQ(table("DUPES.DAT"), OldData) << c.pages;
        } else if (outcome.result != BuildOutcome::Built) {
            EXPECT_FALSE(homeHas("DUPES.IDX")) << c.pages;
            EXPECT_FALSE(homeHas("DUPES.DAT")) << c.pages;
        } else {
            EXPECT_EQ(table("DUPES.IDX").size(), 2400u * 18u);
            EXPECT_EQ(table("DUPES.INO").size(), 2400u * 24u);
        }
        EXPECT_TRUE(tempFilesGone()) << c.pages;
        EXPECT_FALSE(homeHas("DUPES_IDX.PRT")) << c.pages;
        EXPECT_FALSE(homeHas("DUPES_DAT.NEW")) << c.pages;
        EXPECT_FALSE(homeHas("DUPES_IDX.NEW")) << c.pages;
        EXPECT_FALSE(homeHas("DUPES_INO.NEW")) << c.pages;
    }
}

TEST_F(Build, NoMemoryForTheSort) {
    // Each large block of a build failing in turn: the title copies first,
    // then the record buffer, then the reference table.
    file("TREE/A/X.TXT");
    file("TREE/B/X.TXT");
    std::vector<std::string> failures;
    for (int successes = 0; successes < 12; ++successes) {
        std::filesystem::remove_all(home());
        testsupport::makeDirectories(home());
        writeOldTables();
        ASSERT_NO_FATAL_FAILURE(start());
        memory::failAllocationAfter(successes);
        const Outcome outcome = build({"C:\\TREE"});
        memory::failAllocationAfter(-1);
        const std::vector<std::string> lines = statusLines();
        if (outcome.result == BuildOutcome::Built) continue; // a title without its copy: the build still works
        EXPECT_EQ(outcome.result, BuildOutcome::OutOfMemory) << successes;
        EXPECT_EQ(table("DUPES.IDX"), OldIndex) << successes;
        EXPECT_EQ(table("DUPES.DAT"), OldData) << successes;
        EXPECT_TRUE(tempFilesGone()) << successes;
        if (!lines.empty()) failures.push_back(lines.back());
    }
    // The 23-column window shows the start of each line.
    auto shown = [&](const std::string& line) {
        return std::any_of(failures.begin(), failures.end(), [&](const std::string& failure) {
            return failure.size() >= 20 && line.rfind(failure, 0) == 0;
        });
    };
    EXPECT_TRUE(shown("Can't allocate far buffer")) << ::testing::PrintToString(failures);
    EXPECT_TRUE(shown("Can't allocate pointer table")) << ::testing::PrintToString(failures);
}

// DUPES.LOG, written with the tables, lists what was searched and found and
// every directory and entry the walk passed over, in walk order, each with
// its host path and why.
TEST_F(Build, TheLogListsWhatTheWalkPassedOver) {
    file("TREE/A/X.TXT", "a");
    file("TREE/B/X.TXT", "b");
    file("TREE/.hid/X.TXT");
    std::filesystem::create_symlink(drive() + "/TREE/A", drive() + "/TREE/LNK");
    const std::string deep = "TREE/DEEP/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE";
    file(deep + "/FOLDER12.EXT/X.TXT"); // its DOS path would pass the drive's limit
    file(deep + "/FFFFFFFF/X.TXT");     // shown, but its search pattern would not fit
    file("TREE/LOCKED/X.TXT");
    file("TREE/NAMESONLY/X.TXT");
    chmod(host("TREE/LOCKED").c_str(), 0);
    chmod(host("TREE/NAMESONLY").c_str(), 0444); // names can be read, attributes can't
    file("TREE/OTHER/X.TXT");                     // the root of a drive of its own: a system directory
    setenv("TWINHUNT_DRIVES", ("C=" + drive() + ";D=" + host("TREE/OTHER")).c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(start());
    Outcome outcome{};
    {
        testsupport::PermissionsEnforced permissions;
        ASSERT_TRUE(permissions.enforced());
        outcome = build({"C:\\TREE", "C:\\TREE\\A"});
    }
    chmod(host("TREE/LOCKED").c_str(), 0755);
    chmod(host("TREE/NAMESONLY").c_str(), 0755);
    ASSERT_EQ(outcome.result, BuildOutcome::Built);

    const std::string log = table("DUPES.LOG");
    const size_t firstLineEnd = log.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos);
    EXPECT_TRUE(std::regex_match(log.substr(0, firstLineEnd),
                                 std::regex("Build of [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << log;
    const std::string tree = host("TREE");
    // Each search directory with its device and inode, which a copy of the tree elsewhere doesn't have.
    auto identity = [](const std::string& path) {
        struct stat info {};
        stat(path.c_str(), &info);
        return "Search directory device and inode: " + std::to_string(info.st_dev) + " " +
               std::to_string(info.st_ino) + "\n";
    };
    EXPECT_EQ(log.substr(firstLineEnd + 1), "Search directory: C:\\TREE (" + tree + ")\n" + identity(tree) +
                                                "Search directory: C:\\TREE\\A (" + tree + "/A)\n" +
                                                identity(tree + "/A") +
                                                "Directories searched: 10\n"
                                                "Files recorded: 2\n"
                                                "Names found more than once: 1\n"
                                                "Passed over: 8\n"
                                                "not entered: hidden: " + tree + "/.hid\n" +
                                                "not entered: a link: " + tree + "/LNK\n" +
                                                "not entered: a system directory: " + tree + "/OTHER\n" +
                                                "too deep for a DOS path: " + host(deep) + "/FOLDER12.EXT\n" +
                                                "too deep for a DOS path: " + host(deep) + "/FFFFFFFF\n" +
                                                "can't be read: " + tree + "/LOCKED\n" +
                                                "attributes can't be read: " + tree + "/NAMESONLY/X.TXT\n" +
                                                "reached twice: " + tree + "/A\n");
}

// A log that can't be written fails the build as a table that can't be
// written does: the old tables and the old log stay.
TEST_F(Build, ALogThatCantBeWrittenKeepsTheOldSet) {
    pairAndTriple();
    writeOldTables();
    testsupport::writeFile(home() + "/DUPES.LOG", "old log");
    testsupport::makeDirectories(home() + "/DUPES_LOG.NEW");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(build({"C:\\TREE"}).result, BuildOutcome::CantWriteTables);
    EXPECT_EQ(statusLines().back(), "Can't write DUPES.LOG");
    EXPECT_EQ(table("DUPES.IDX"), OldIndex);
    EXPECT_EQ(table("DUPES.DAT"), OldData);
    EXPECT_EQ(table("DUPES.LOG"), "old log");
    EXPECT_TRUE(tempFilesGone());
    EXPECT_FALSE(homeHas("DUPES_DAT.NEW"));
    EXPECT_FALSE(homeHas("DUPES_IDX.PRT"));
}
