/*
 * Checks the DOS file services against real files in a scratch tree: searches, path resolution,
 * deletion, streams, the current directory and the settings that map drives. A test lays out host
 * files, calls configure(), which takes up the environment and the working directory as they are
 * at that moment, then asks by DOS path and compares the answer with the host's own view. Settings
 * and chdir therefore come before configure(), while files may change after it. The installed file
 * system keeps directories and listings between searches, so in the tests of walks the order of
 * the searches is part of what is tested. The command-line word tests need no drive.
 */
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/DosServices.h"
#include "platform/dos/HostArgument.h"
#include "platform/dos/HostOptions.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/HostDirectoryDrive.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/ShortName.h"
#include "platform/DosDriveFixture.h"
#include "support/Mount.h"

using dostest::Found;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Adds to the drive fixture a tree with one entry of each kind the attribute rules tell apart, and
// the short names of those entries whose host names don't fit 8.3.
class DosFileSystem : public dostest::DosDrive {
protected:
    // Files, a read-only one, hidden ones, a directory, links of every kind and a fifo.
    void makeMixedTree() {
        file("T/plain.txt", "12345");
        file("T/ro.txt", "ro");
        // Without write permission the file reports the read-only bit, 0x21 in place of 0x20, and
        // refuses deletion and opening for writing.
        chmod(host("T/ro.txt").c_str(), 0444);
        file("T/.hidden", "h");
        file("T/Long Name.txt", "long");
        testsupport::makeDirectories(host("T/sub"));
        testsupport::makeDirectories(host("T/.hdir"));
        // Link targets are relative to T. "nowhere" doesn't exist and "loop" points at itself, so
        // neither of those two links can be followed and both must be described from the link
        // itself.
        ASSERT_EQ(symlink("plain.txt", host("T/link-file").c_str()), 0);
        ASSERT_EQ(symlink("sub", host("T/linkdir").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", host("T/dangling").c_str()), 0);
        ASSERT_EQ(symlink("loop", host("T/loop").c_str()), 0);
        ASSERT_EQ(mkfifo(host("T/fifo").c_str(), 0644), 0);
        ASSERT_EQ(configure(), "");
    }
    // Worked out from the host name alone, so the aliases are ready before any file exists. The
    // dosfs:: qualifier is needed: the shortNameOf inherited from DosDrive searches a drive for a
    // pattern instead.
    const std::string longAlias = dosfs::shortNameOf("Long Name.txt");
    const std::string linkFileAlias = dosfs::shortNameOf("link-file");
    const std::string hiddenAlias = dosfs::shortNameOf(".hidden");
    const std::string hiddenDirAlias = dosfs::shortNameOf(".hdir");
};

TEST_F(DosFileSystem, AttributeMasksOnAMixedDirectory) {
    makeMixedTree();
    // Byte order of host names: ".hdir" ".hidden" "Long Name.txt" "dangling" "fifo" "link-file" "linkdir"
    // "loop" "plain.txt" "ro.txt" "sub"; the fifo never shows.
    const std::vector<Found> everyFile = {{hiddenAlias, 0x22}, {longAlias, 0x20},     {"DANGLING", 0x24},
                                          {linkFileAlias, 0x24}, {"LOOP", 0x24},  {"PLAIN.TXT", 0x20},
                                          {"RO.TXT", 0x21}};
    // 0x27 holds the read-only, hidden, system and archive bits but not the directory bit 0x10, so
    // "sub", ".hdir" and "linkdir" stay out. Links carry the system bit, 0x24, even when they lead
    // nowhere.
    EXPECT_EQ(find("C:\\T\\*.*", 0x27), everyFile);

    const std::vector<Found> directories = {{".", 0x10},        {"..", 0x10},     {longAlias, 0x20},
                                            {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}, {"SUB", 0x10}};
    // The mask adds to the ordinary files instead of replacing them: 0x10 alone still returns
    // plain and read-only files beside the directories. Hidden entries and links are missing
    // because bits 0x02 and 0x04 weren't asked for.
    EXPECT_EQ(find("C:\\T\\*.*", 0x10), directories);

    const std::vector<Found> everything = {{".", 0x10},          {"..", 0x10},         {hiddenDirAlias, 0x12},
                                           {hiddenAlias, 0x22},    {longAlias, 0x20},    {"DANGLING", 0x24},
                                           {linkFileAlias, 0x24}, {"LINKDIR", 0x14},   {"LOOP", 0x24},
                                           {"PLAIN.TXT", 0x20},  {"RO.TXT", 0x21},     {"SUB", 0x10}};
    // 0x37 is 0x27 with 0x10 added, so both kinds come in one listing. A link to a directory is
    // 0x14, directory and system, which lets a search without 0x04 pass it by.
    EXPECT_EQ(find("C:\\T\\*.*", 0x37), everything);

    EXPECT_EQ(find("C:\\T\\*.*", 0x00), (std::vector<Found>{{longAlias, 0x20}, {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}}));
    // 0x08 asks for a volume label, and asked for alone it brings no ordinary files either, unlike
    // the mask 0x00 above.
    EXPECT_EQ(find("C:\\T\\*.*", 0x08), std::vector<Found>{});
    // A star without an extension part matches names that have no extension, so PLAIN.TXT drops
    // out while SUB and the dot entries stay.
    EXPECT_EQ(find("C:\\T\\*", 0x10), (std::vector<Found>{{".", 0x10}, {"..", 0x10}, {"SUB", 0x10}}));
    EXPECT_EQ(find("C:\\T\\FIFO", 0x37), std::vector<Found>{});
}

TEST_F(DosFileSystem, RootShowsNoDotEntriesAndReservedDirectoriesAreSystem) {
    file("T/a.txt");
    testsupport::makeDirectories(host("OTHER"));
    // D: has its root inside C:, so the same directory can be reached through both drives; seen
    // from C: it is marked as system.
    setenv("TWINHUNT_DRIVES", ("C=" + drive() + ";D=" + host("OTHER")).c_str(), 1);
    ASSERT_EQ(configure(), "");
    // C:\HOME is the program's own directory, C:\OTHER the root of D:.
    EXPECT_EQ(find("C:\\*.*", 0x10), (std::vector<Found>{{"T", 0x10}}));
    // 0x16 is 0x10 with the hidden and system bits, which brings in the two reserved directories
    // at 0x14. With 0x10 alone they were left out, so a walk using that mask doesn't enter them.
    EXPECT_EQ(find("C:\\*.*", 0x16), (std::vector<Found>{{"HOME", 0x14}, {"OTHER", 0x14}, {"T", 0x10}}));
    EXPECT_EQ(find("D:\\*.*", 0x16), std::vector<Found>{});
}

TEST_F(DosFileSystem, DotEntriesAreTheDirectoryAndItsParent) {
    file("T/sub/a.txt");
    file("other/deep/b.txt");
    ASSERT_EQ(configure(), "");
    // The times are set once the tree is complete, since making an entry stamps the directory it
    // is made in. Each directory gets a date of its own, so a mix-up of itself and its parent
    // shows.
    testsupport::setModificationTime(host("T/sub"), 2003, 3, 3, 3, 3, 4);
    testsupport::setModificationTime(host("other/deep"), 2011, 11, 11, 11, 11, 12);
    testsupport::setModificationTime(host("other"), 2010, 10, 10, 10, 10, 10);
    testsupport::setModificationTime(host("T"), 2002, 2, 2, 2, 2, 2);
    testsupport::setModificationTime(drive(), 2001, 1, 1, 1, 1, 2);
    // Packs a DOS date: years since 1980 from bit 9, the month from bit 5, the day below.
    // 2003-03-03 is 23 << 9 | 3 << 5 | 3 = 11875.
    auto date = [](int year, int month, int day) { return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day); };
    struct Case {
        std::string directory;
        uint16_t itself, parent;
    };
    const std::vector<Case> cases = {
        {"C:\\T\\SUB", date(2003, 3, 3), date(2002, 2, 2)},
        {"C:\\OTHER\\DEEP", date(2011, 11, 11), date(2010, 10, 10)},
        {"C:\\T", date(2002, 2, 2), date(2001, 1, 1)},
    };
    auto dates = [](const std::string& pattern) {
        std::vector<uint16_t> found;
        dos::DirectorySearch search;
        // A mask of 0x10 also returns ordinary files, so the names are filtered by their leading
        // dot. The dates are kept in the order found, "." before "..", which is the order the
        // expected pairs use.
        for (int status = dos::findFirst(pattern.c_str(), 0x10, search); status == 0; status = dos::findNext(search))
            if (search.name()[0] == '.') found.push_back(search.date());
        return found;
    };
    for (const auto& c : cases) {
        const std::string pattern = c.directory + "\\*.*";
        const std::vector<uint16_t> expected = {c.itself, c.parent};
        // Alone, and as a walk asks: the files first, then the directories of the same listing.
        EXPECT_EQ(dates(pattern), expected) << c.directory;
        // The result is dropped; the search is made for the listing it leaves behind, from which
        // the next one may be answered.
        find(pattern, 0x27);
        EXPECT_EQ(dates(pattern), expected) << c.directory << " after its files";
    }
}

TEST_F(DosFileSystem, PseudoFileSystemDirectoriesAreSystem) {
    struct stat info;
    if (stat("/proc/sys/kernel", &info) != 0) GTEST_SKIP() << "no /proc";
    setenv("TWINHUNT_DRIVES", ("C=" + drive() + ";P=/proc").c_str(), 1);
    ASSERT_EQ(configure(), "");
    auto sys = find("P:\\SYS", 0x16);
    ASSERT_EQ(sys.size(), 1u);
    // Both bits must be set, directory 0x10 and system 0x04; testing for either alone would pass
    // with just one of them.
    EXPECT_EQ(sys[0].attribute & 0x14, 0x14);
    auto inside = find("P:\\SYS\\*.*", 0x16);
    bool sawDirectory = false;
    for (const auto& entry : inside)
        if ((entry.attribute & 0x10) && entry.name != "." && entry.name != "..") {
            sawDirectory = true;
            EXPECT_TRUE(entry.attribute & 0x04) << entry;
        }
    // Without this the loop above would pass on a listing that had no subdirectories to check.
    EXPECT_TRUE(sawDirectory);
}

TEST_F(DosFileSystem, SizesAndDatesOfFilesAndLinks) {
    makeMixedTree();
    testsupport::setModificationTime(host("T/plain.txt"), 2001, 2, 3, 4, 5, 7);
    // DOS dates begin in 1980, so an earlier time is raised to the first one: 0x0021 is year 0,
    // month 1, day 1, with time 0.
    testsupport::setModificationTime(host("T/ro.txt"), 1975, 6, 1, 12, 0, 0);
    struct timeval far[2] = {{7000000000, 0}, {7000000000, 0}}; // in the 23rd century
    // lutimes stamps the link itself; utimes would try to follow it to a target that doesn't
    // exist. The expected values are the last DOS time: 0xFF9F is 2107-12-31 and 0xBF7D is
    // 23:59:58.
    ASSERT_EQ(lutimes(host("T/dangling").c_str(), far), 0);
    {
        int fd = open(host("T/big").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        // 5000000000 bytes don't fit the 32-bit size of a search result, which is expected to stop
        // at 0xFFFFFFFF instead of wrapping to 705032704.
        ASSERT_EQ(ftruncate(fd, 5000000000ll), 0);
        close(fd);
    }
    struct Case {
        std::string pattern;
        uint32_t size;
        uint16_t date, time;
    };
    // Times have steps of two seconds, so 04:05:07 becomes 4 << 11 | 5 << 5 | 3. The link to
    // plain.txt reports its target's size and date, while the dangling one reports its own, the 7
    // bytes of its target's name.
    const std::vector<Case> cases = {
        {"C:\\T\\PLAIN.TXT", 5, static_cast<uint16_t>(21 << 9 | 2 << 5 | 3), static_cast<uint16_t>(4 << 11 | 5 << 5 | 3)},
        {"C:\\T\\" + linkFileAlias, 5, static_cast<uint16_t>(21 << 9 | 2 << 5 | 3), static_cast<uint16_t>(4 << 11 | 5 << 5 | 3)},
        {"C:\\T\\RO.TXT", 2, 0x0021, 0x0000},
        {"C:\\T\\DANGLING", 7, 0xFF9F, 0xBF7D}, // the link itself: "nowhere"
        {"C:\\T\\BIG", 0xFFFFFFFFu, 0, 0},
    };
    for (const auto& c : cases) {
        dos::DirectorySearch search;
        ASSERT_EQ(dos::findFirst(c.pattern.c_str(), 0x27, search), 0) << c.pattern;
        EXPECT_EQ(search.size(), c.size) << c.pattern;
        // A date of 0 marks a case whose time isn't checked: BIG has the time at which the test
        // ran.
        if (c.date) {
            EXPECT_EQ(search.date(), c.date) << c.pattern;
            EXPECT_EQ(search.time(), c.time) << c.pattern;
        }
    }
}

TEST_F(DosFileSystem, PathsResolveByShortNameOrHostName) {
    file("Some Dir/Long Name.txt", "long");
    // These pairs differ just in case, which needs a host file system that tells case apart. They
    // set the order of the rules: 8.3 name, exact host name, then a match ignoring case if there
    // is a single one.
    file("T/My File.txt", "a");
    file("T/MY FILE.TXT", "b");
    file("T/CASE.txt", "c");
    file("T/Case.txt", "d");
    ASSERT_EQ(configure(), "");
    const std::string dirAlias = dosfs::shortNameOf("Some Dir");
    struct Case {
        std::string path;
        std::string hostRelative; // "" = nothing
    };
    // Surplus ".." components stop at the drive's root instead of leaving it, so C:\..\..\Some Dir
    // is looked up directly below the root.
    const std::vector<Case> cases = {
        {"C:\\" + dirAlias + "\\" + dosfs::shortNameOf("Long Name.txt"), "Some Dir/Long Name.txt"},
        {"c:/some dir/LONG NAME.TXT", "Some Dir/Long Name.txt"},
        {"C:\\..\\..\\Some Dir\\.\\Long Name.txt", "Some Dir/Long Name.txt"},
        {"C:\\T\\..\\..\\T\\CASE.TXT", "T/CASE.txt"},
        {"C:\\T\\My File.txt", "T/My File.txt"},   // exact host name wins
        {"C:\\T\\MY FILE.TXT", "T/MY FILE.TXT"},
        {"C:\\T\\my file.txt", ""},                // two matches ignoring case: none
        {"C:\\T\\case.txt", "T/CASE.txt"},         // the 8.3 name comes first
        {"C:\\T\\" + dosfs::aliasShortName("Case.txt", 1), "T/Case.txt"},
        {"C:\\T", "T"},
        {"C:\\", ""},
        {"C:\\NOPE\\X", ""},
        {"Q:\\T", ""},
    };
    for (const auto& c : cases) {
        std::string resolved;
        bool found = dos::hostPath(c.path.c_str(), resolved);
        if (c.hostRelative.empty() && c.path != "C:\\") {
            EXPECT_FALSE(found) << c.path << " -> " << resolved;
        } else {
            ASSERT_TRUE(found) << c.path;
            EXPECT_EQ(resolved, c.path == "C:\\" ? drive() : host(c.hostRelative)) << c.path;
        }
    }
}

TEST_F(DosFileSystem, ManyNamesOfADirectoryResolveAsEachAlone) {
    file("T/My File.txt", "a");
    file("T/MY FILE.TXT", "b");
    file("T/CASE.txt", "c");
    file("T/Case.txt", "d");
    file("T/PLAIN.TXT", "e");
    file("T/Sub/X.TXT", "f");
    ASSERT_EQ(configure(), "");
    const std::vector<std::string> names = {
        "PLAIN.TXT", "plain.txt", "My File.txt", "my file.txt", "case.txt", dosfs::aliasShortName("Case.txt", 1),
        dosfs::shortNameOf("My File.txt"), "GONE.TXT", "SUB", "",
    };
    std::vector<std::string> paths;
    // Names that aren't found don't fail the call: their places stay empty, so paths[i] belongs to
    // names[i]. Just a directory that can't be reached gives false.
    ASSERT_TRUE(dos::hostPathsIn("C:\\T\\", names, paths));
    ASSERT_EQ(paths.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        std::string alone;
        // hostPath is the measure for each name. Its output is cleared on failure so that it
        // compares equal to the empty string expected for a missing name.
        if (!dos::hostPath(("C:\\T\\" + names[i]).c_str(), alone)) alone.clear();
        if (names[i].empty()) alone.clear();
        EXPECT_EQ(paths[i], alone) << names[i];
    }
    EXPECT_EQ(paths[0], host("T/PLAIN.TXT"));
    EXPECT_EQ(paths[7], "");
    EXPECT_FALSE(dos::hostPathsIn("C:\\NOPE\\", names, paths));
    EXPECT_FALSE(dos::hostPathsIn("Q:\\T\\", names, paths));
}

// A search for directories shows those a walk of DOS's limit may enter
// (unless the walk asked for the longer limit); a path up to the longer
// limit is resolved whatever the walk, one past it never.
TEST_F(DosFileSystem, DirectoriesPastThePathLimitsAreNotShown) {
    // Each level adds nine characters below the root: seven levels are 63, the eighth 72;
    // twenty-six are 234, twenty-seven 243.
    std::string path;
    // Joined without a leading slash, so n levels take 9n - 1 characters here, and 9n below the
    // drive letter in the DOS form.
    for (int level = 0; level < 27; ++level) path += (path.empty() ? "" : "/") + std::string("ABCDEFGH");
    testsupport::makeDirectories(host(path));
    file(path + "/deep.txt");
    ASSERT_EQ(configure(), "");
    std::string dos7 = "C:";
    for (int level = 0; level < 7; ++level) dos7 += "\\ABCDEFGH";
    // Cutting nine characters leaves six levels, whose listing shows the seventh: its path has 63
    // characters and is still within the limit. Searching the seventh itself then gives no more
    // than the dot entries, as the eighth would make 72.
    EXPECT_EQ(find(dos7.substr(0, dos7.size() - 9) + "\\*.*", 0x10).back(), (Found{"ABCDEFGH", 0x10}));
    EXPECT_EQ(find(dos7 + "\\*.*", 0x10), (std::vector<Found>{{".", 0x10}, {"..", 0x10}}));
    std::string dos26 = dos7;
    for (int level = 7; level < 26; ++level) dos26 += "\\ABCDEFGH";
    std::string resolved;
    EXPECT_TRUE(dos::hostPath((dos7 + "\\ABCDEFGH\\").c_str(), resolved));
    // Eight levels are 8 * 9 - 1 = 71 characters of host path. The directory that the search above
    // hid is still resolved when it is named.
    EXPECT_EQ(resolved, host(path.substr(0, 8 * 9 - 1)));
    EXPECT_FALSE(dos::hostPath((dos26 + "\\ABCDEFGH\\DEEP.TXT").c_str(), resolved));
    // A walk that asks for long paths sees the deeper directories, up to the limit.
    dos::startDirectoryWalk(true);
    EXPECT_EQ(find(dos7 + "\\*.*", 0x10).back(), (Found{"ABCDEFGH", 0x10}));
    std::string dos25 = dos26.substr(0, dos26.size() - 9);
    // From level 25 the entry below has 26 * 9 = 234 characters and is shown. From level 26 it
    // would have 243, which is past the longer limit too.
    EXPECT_EQ(find(dos25 + "\\*.*", 0x10).back(), (Found{"ABCDEFGH", 0x10}));
    EXPECT_EQ(find(dos26 + "\\*.*", 0x10), (std::vector<Found>{{".", 0x10}, {"..", 0x10}}));
    // Starts an ordinary walk, so that the longer limit no longer applies to searches after this.
    dos::startDirectoryWalk();
    std::string argument, complaint;
    EXPECT_TRUE(dosfs::dosFormOfHostDirectory(host(path.substr(0, 26 * 9 - 1)), argument, complaint)) << complaint;
    EXPECT_EQ(argument, dos26);
    // Level 27 has no DOS path short enough, so translation fails with a complaint that names the
    // host directory, even though the directory exists.
    EXPECT_FALSE(dosfs::dosFormOfHostDirectory(host(path), argument, complaint));
    EXPECT_EQ(complaint, host(path) + ": can't be reached by a DOS path");
}

TEST_F(DosFileSystem, NamesOfAnyBytesAndLength) {
    const std::vector<std::string> odd = {"bad\x01name", "\xff\xfe", std::string(255, 'n'), "a\\b", "  spaced  "};
    // Each file contains its own host name, so reading it back shows that the alias led to that
    // file and to no other. The names have a control byte, bytes that aren't UTF-8, the longest
    // name usual on Linux (255 bytes), a backslash and outer spaces.
    for (const auto& name : odd) file("T/" + name, name);
    ASSERT_EQ(configure(), "");
    auto found = find("C:\\T\\*.*", 0x27);
    ASSERT_EQ(found.size(), odd.size());
    for (const auto& name : odd) {
        std::string alias = dosfs::shortNameOf(name);
        // Eight characters, a dot and three more are the longest 8.3 name.
        EXPECT_LE(alias.size(), 12u);
        std::string resolved;
        ASSERT_TRUE(dos::hostPath(("C:\\T\\" + alias).c_str(), resolved)) << alias;
        EXPECT_EQ(readFile(resolved), name);
    }
}

TEST_F(DosFileSystem, ChangesByOthersAreSeen) {
    file("T/one.txt", "1");
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(find("C:\\T\\*.*", 0x27).size(), 1u);
    file("T/two.txt", "22");
    // Rewrites a file that has been listed already: its size goes from 1 to 5, so a search
    // answered from an old listing would show.
    file("T/one.txt", "grown");
    EXPECT_EQ(find("C:\\T\\*.*", 0x27).size(), 2u);
    dos::DirectorySearch search;
    ASSERT_EQ(dos::findFirst("C:\\T\\ONE.TXT", 0x27, search), 0);
    EXPECT_EQ(search.size(), 5u);
    // Made right after a lookup of its directory, in the same clock tick perhaps.
    EXPECT_EQ(dos::findFirst("C:\\T\\THREE.TXT", 0x27, search), dos::ErrorFileNotFound);
    // The search just before found nothing of this name. That answer must not be kept, or the new
    // file would stay invisible even if the directory's time didn't visibly change.
    file("T/three.txt");
    EXPECT_EQ(dos::findFirst("C:\\T\\THREE.TXT", 0x27, search), 0);
    testsupport::makeDirectories(host("T/NEWDIR"));
    file("T/NEWDIR/x.txt");
    EXPECT_EQ(find("C:\\T\\NEWDIR\\*.*", 0x27), (std::vector<Found>{{"X.TXT", 0x20}}));
    // rmdir takes just an empty directory, so the file goes first. The search that follows must
    // report a missing path, not an empty directory.
    unlink(host("T/NEWDIR/x.txt").c_str());
    rmdir(host("T/NEWDIR").c_str());
    EXPECT_EQ(dos::findFirst("C:\\T\\NEWDIR\\*.*", 0x27, search), dos::ErrorPathNotFound);
}

TEST_F(DosFileSystem, FindReportsWhatIsMissing) {
    file("T/a.txt");
    ASSERT_EQ(configure(), "");
    dos::DirectorySearch search;
    // The directory exists and nothing matches: file not found. Where the directory itself is
    // missing, is a file, or lies on an unmapped drive, the result is path not found.
    EXPECT_EQ(dos::findFirst("C:\\T\\*.ZIP", 0x27, search), dos::ErrorFileNotFound);
    EXPECT_EQ(dos::findFirst("C:\\NOWHERE\\*.*", 0x27, search), dos::ErrorPathNotFound);
    EXPECT_EQ(dos::findFirst("C:\\T\\A.TXT\\*.*", 0x27, search), dos::ErrorPathNotFound);
    EXPECT_EQ(dos::findFirst("M:\\*.*", 0x27, search), dos::ErrorPathNotFound);
    // The search object comes from a findFirst that failed; going on with it ends cleanly instead
    // of returning an entry.
    EXPECT_EQ(dos::findNext(search), dos::ErrorNoMoreFiles);
    ASSERT_EQ(dos::findFirst("C:\\T\\*.*", 0x27, search), 0);
    EXPECT_EQ(dos::findNext(search), dos::ErrorNoMoreFiles);
    // A finished search stays finished: asking again gives the same result and doesn't start over.
    EXPECT_EQ(dos::findNext(search), dos::ErrorNoMoreFiles);
}

TEST_F(DosFileSystem, DeleteErrorCodes) {
    makeMixedTree();
    file("T/gone.txt");
    file("T/Long Gone.txt");
    struct Case {
        std::string path;
        int status;
        std::string stays; // host path that must still exist afterwards ("" = none)
        std::string goes;  // host path that must be gone
    };
    // The cases run in order on one tree: GONE.TXT is deleted by the first and must be missing for
    // the third. "*.*" is taken as a name and not as a pattern, so it deletes nothing. A link goes
    // by itself and leaves its target.
    const std::vector<Case> cases = {
        {"C:\\T\\GONE.TXT", 0, "", "T/gone.txt"},
        {"C:\\T\\Long Gone.txt", 0, "", "T/Long Gone.txt"},
        {"C:\\T\\GONE.TXT", dos::ErrorFileNotFound, "", ""},
        {"C:\\NOWHERE\\GONE.TXT", dos::ErrorPathNotFound, "", ""},
        {"Q:\\GONE.TXT", dos::ErrorPathNotFound, "", ""},
        {"C:\\T\\RO.TXT", dos::ErrorAccessDenied, "T/ro.txt", ""},
        {"C:\\T\\SUB", dos::ErrorAccessDenied, "T/sub", ""},
        {"C:\\T\\LINKDIR", dos::ErrorAccessDenied, "T/linkdir", ""},
        {"C:\\T\\*.*", dos::ErrorFileNotFound, "T/plain.txt", ""},
        {"C:\\T\\FIFO", dos::ErrorFileNotFound, "T/fifo", ""},
        {"C:\\T\\" + linkFileAlias, 0, "T/plain.txt", "T/link-file"},
        {"C:\\T\\DANGLING", 0, "", "T/dangling"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dos::deleteFile(c.path.c_str()), c.status) << c.path;
        if (!c.stays.empty()) {
            EXPECT_TRUE(fileExists(host(c.stays))) << c.path;
        }
        if (!c.goes.empty()) {
            EXPECT_FALSE(fileExists(host(c.goes))) << c.path;
        }
    }
    EXPECT_EQ(find("C:\\T\\*.*", 0x27).size(), 5u); // .hidden, Long Name.txt, loop, plain.txt, ro.txt
}

TEST_F(DosFileSystem, DeleteRefusedByTheHostIsAccessDenied) {
    // A read-only file system refuses to remove a file whose attributes allow
    // it, whoever asks; this one is the test's own.
    if (!testsupport::TmpfsMount::possible()) GTEST_SKIP() << "needs root to mount a read-only file system";
    const std::string refusing = scratch.path() + "/refusing";
    testsupport::TmpfsMount mount(refusing, "64k");
    ASSERT_TRUE(mount.mounted());
    // Written while the mount still takes writes; makeReadOnly() has to come after it.
    testsupport::writeFile(refusing + "/KEPT.TXT", "kept");
    ASSERT_TRUE(mount.makeReadOnly());
    setenv("TWINHUNT_DRIVES", ("C=" + drive() + ";S=" + refusing).c_str(), 1);
    ASSERT_EQ(configure(), "");
    // Attribute 0x20 and not 0x21 shows that the file isn't marked read-only, so the refusal that
    // follows comes from the host's own unlink and not from the attribute check.
    EXPECT_EQ(find("S:\\KEPT.TXT", 0x27), (std::vector<Found>{{"KEPT.TXT", 0x20}}));
    EXPECT_EQ(dos::deleteFile("S:\\KEPT.TXT"), dos::ErrorAccessDenied);
    EXPECT_EQ(readFile(refusing + "/KEPT.TXT"), "kept");
}

TEST_F(DosFileSystem, OpenStreamCreatesWithTheNameGiven) {
    makeMixedTree();
    // The host name is in lower case, so opening DUPES.IDX has to find this file. Creating a
    // second one beside it would leave two files that answer to the same DOS name.
    file("HOME/dupes.idx", "old");
    struct Case {
        std::string path;
        const char* mode;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"C:\\HOME\\DUPES_IDX.TMP", "wb", true},  {"C:\\HOME\\DUPES.IDX", "rb+", true},
        {"C:\\HOME\\MISSING.DAT", "rb", false},   {"C:\\NOWHERE\\NEW.DAT", "wb", false},
        // The fifo's own host name: never opened, never waited on.
        {"C:\\T\\fifo", "wb", false},             {"C:\\T\\fifo", "rb+", false},
        {"C:\\T\\SUB", "rb", false},              {"C:\\T\\RO.TXT", "rb", true},
        {"C:\\T\\RO.TXT", "rb+", false},          {"C:\\T\\RO.TXT", "wb", false},
        {"C:\\T\\*.NEW", "wb", false},            {"C:\\T\\PLAIN.TXT", "q", false},
        {"C:\\T\\Long Name.txt", "rb", true},
    };
    for (const auto& c : cases) {
        std::FILE* stream = dos::openStream(c.path.c_str(), c.mode);
        EXPECT_EQ(stream != nullptr, c.opens) << c.path << " " << c.mode;
        if (stream) std::fclose(stream);
    }
    EXPECT_TRUE(fileExists(host("HOME/DUPES_IDX.TMP")));
    EXPECT_FALSE(fileExists(host("HOME/DUPES.IDX")));
    // The refused "wb" must not have emptied the file on its way to failing.
    EXPECT_EQ(readFile(host("T/ro.txt")), "ro");

    // Writing anew by the DOS name replaces the content of the existing file and keeps its host
    // name, dupes.idx.
    std::FILE* stream = dos::openStream("C:\\HOME\\DUPES.IDX", "wb");
    ASSERT_NE(stream, nullptr);
    std::fputs("new", stream);
    std::fclose(stream);
    EXPECT_EQ(readFile(host("HOME/dupes.idx")), "new");
    dos::DirectorySearch search;
    ASSERT_EQ(dos::findFirst("C:\\HOME\\DUPES_IDX.TMP", 0x27, search), 0);
    // The host name keeps the name given, but DUPES_IDX has nine characters before its dot, so a
    // search reports the 8.3 alias. Deleting by the longer name works all the same.
    EXPECT_EQ(std::string(search.name()), dosfs::shortNameOf("DUPES_IDX.TMP"));
    EXPECT_EQ(dos::deleteFile("C:\\HOME\\DUPES_IDX.TMP"), 0);
}

TEST_F(DosFileSystem, CurrentDriveAndDirectory) {
    testsupport::makeDirectories(host("T/Sub Dir"));
    testsupport::makeDirectories(host("OTHER"));
    setenv("TWINHUNT_DRIVES", ("C=" + drive() + ";D=" + host("OTHER")).c_str(), 1);
    // Room for 63 characters and the closing zero, the most that currentDirectory() is expected to
    // write.
    char buffer[64];

    ASSERT_EQ(chdir(host("T/Sub Dir").c_str()), 0);
    ASSERT_EQ(configure(), "");
    // currentDrive() counts from A = 0, so C is 2. currentDirectory() counts from A = 1 and takes
    // 0 for the current drive, so C is 3, D is 4 and the unmapped E is 5.
    EXPECT_EQ(dos::currentDrive(), 2);
    ASSERT_TRUE(dos::currentDirectory(0, buffer));
    // The result has neither a drive letter nor a leading backslash and uses short names; at the
    // root of a drive it is empty.
    EXPECT_EQ(std::string(buffer), "T\\" + dosfs::shortNameOf("Sub Dir"));
    ASSERT_TRUE(dos::currentDirectory(3, buffer));
    EXPECT_EQ(std::string(buffer), "T\\" + dosfs::shortNameOf("Sub Dir"));
    ASSERT_TRUE(dos::currentDirectory(4, buffer));
    EXPECT_EQ(std::string(buffer), "");
    EXPECT_FALSE(dos::currentDirectory(5, buffer));
    // Relative paths start there.
    file("T/Sub Dir/here.txt");
    EXPECT_EQ(find("HERE.TXT", 0x27), (std::vector<Found>{{"HERE.TXT", 0x20}}));
    // Up twice from T\Sub Dir is the root, then down into T again: ".", ".." and the alias of Sub
    // Dir make 3.
    EXPECT_EQ(find("..\\..\\T\\*", 0x10).size(), 3u);

    // The drive whose root is the longest prefix.
    ASSERT_EQ(chdir(host("OTHER").c_str()), 0);
    // OTHER lies below the roots of both C: and D:. configure() has to run again after the chdir,
    // as that is where the working directory is taken up.
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(dos::currentDrive(), 3);
    ASSERT_TRUE(dos::currentDirectory(0, buffer));
    EXPECT_EQ(std::string(buffer), "");

    // Outside every drive: the first mapped letter, at its root.
    ASSERT_EQ(chdir(scratch.path().c_str()), 0);
    ASSERT_EQ(configure(), "");
    EXPECT_EQ(dos::currentDrive(), 2);
    ASSERT_TRUE(dos::currentDirectory(0, buffer));
    EXPECT_EQ(std::string(buffer), "");
}

TEST_F(DosFileSystem, CurrentDirectoryPastSixtyThreeCharactersFails) {
    std::string path = "T";
    for (int level = 0; level < 6; ++level) path += "/ABCDEFGH"; // "T" + 6 * 9 = 55 characters
    // 55 characters, a separator and seven more make 63, which just fits; one more character in
    // the last name makes 64 and the call must fail instead of cutting the path short.
    testsupport::makeDirectories(host(path + "/ABCDEFG"));        // 63
    testsupport::makeDirectories(host(path + "/ABCDEFGH"));       // 64
    char buffer[64];
    ASSERT_EQ(chdir(host(path + "/ABCDEFG").c_str()), 0);
    ASSERT_EQ(configure(), "");
    ASSERT_TRUE(dos::currentDirectory(0, buffer));
    EXPECT_EQ(std::strlen(buffer), 63u);
    ASSERT_EQ(chdir(host(path + "/ABCDEFGH").c_str()), 0);
    ASSERT_EQ(configure(), "");
    EXPECT_FALSE(dos::currentDirectory(0, buffer));
}

TEST_F(DosFileSystem, MalformedSettingsNameTheVariableAndPart) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"TWINHUNT_DRIVES", "C=relative/dir", "TWINHUNT_DRIVES: 'relative/dir' is not an absolute directory"},
        {"TWINHUNT_DRIVES", "C=/no/such/dir/here",
         "TWINHUNT_DRIVES: can't examine '/no/such/dir/here': No such file or directory"},
        {"TWINHUNT_DRIVES", "C=/etc/passwd", "TWINHUNT_DRIVES: '/etc/passwd' is not a directory"},
        {"TWINHUNT_DRIVES", "C=/etc/passwd/below", "TWINHUNT_DRIVES: can't examine '/etc/passwd/below': Not a directory"},
        {"TWINHUNT_DRIVES", "C", "TWINHUNT_DRIVES: 'C' is not LETTER=DIRECTORY"},
        {"TWINHUNT_TRASH", "maybe", "TWINHUNT_TRASH: 'maybe' is neither on nor off"},
        {"TWINHUNT_HOME", "/no/such/home", "TWINHUNT_HOME: can't examine '/no/such/home': No such file or directory"},
        {"TWINHUNT_HOME", "/etc/passwd", "TWINHUNT_HOME: '/etc/passwd' is not a directory"},
    };
    for (const auto& [name, value, complaint] : cases) {
        // Each setting is put back before the next case, so that a complaint can come from the
        // case's own variable and not from one left broken earlier. An empty value is restored as
        // unset.
        std::string saved = std::getenv(name.c_str()) ? std::getenv(name.c_str()) : "";
        setenv(name.c_str(), value.c_str(), 1);
        EXPECT_EQ(configure(), complaint);
        if (saved.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), saved.c_str(), 1);
    }
    // The setting is read without regard to case, so "ON" is accepted as "on".
    setenv("TWINHUNT_TRASH", "ON", 1);
    EXPECT_EQ(configure(), "");
}

TEST_F(DosFileSystem, TheProgramsDirectoryIsAlwaysReachable) {
    testsupport::makeDirectories(scratch.path() + "/elsewhere");
    std::string deep = "HOME";
    for (int level = 0; level < 7; ++level) deep += "/ABCDEFGH"; // C:\HOME + 63: too long for DUPES_IDX.TMP
    testsupport::makeDirectories(host(deep));
    struct Case {
        std::string drives, home, programPath;
    };
    // Where two drives contain the home directory, the deeper root is used: D: gives
    // D:\TWINHUNT.EXE. A home on no drive, or too deep on one, gets a drive of its own from the
    // end of the alphabet: Z:, or Y: when Z: is taken.
    const std::vector<Case> cases = {
        {"C=" + drive(), host("HOME"), "C:\\HOME\\TWINHUNT.EXE"},
        {"c=" + drive() + ";d=" + host("HOME"), host("HOME"), "D:\\TWINHUNT.EXE"},
        {"C=" + drive(), scratch.path() + "/elsewhere", "Z:\\TWINHUNT.EXE"},
        {"C=" + drive() + ";Z=" + drive() + "/T", scratch.path() + "/elsewhere", "Y:\\TWINHUNT.EXE"},
        {"C=" + drive(), host(deep), "Z:\\TWINHUNT.EXE"},
    };
    // One of the cases maps Z: to this directory, so it must exist before the loop configures the
    // drives.
    testsupport::makeDirectories(host("T"));
    for (const auto& c : cases) {
        setenv("TWINHUNT_DRIVES", c.drives.c_str(), 1);
        setenv("TWINHUNT_HOME", c.home.c_str(), 1);
        ASSERT_EQ(configure(), "") << c.drives;
        EXPECT_EQ(dosfs::programPath(), c.programPath) << c.drives << " " << c.home;
        // TWINHUNT.EXE has 12 characters; cutting them leaves the directory with its backslash.
        // Opening a file there shows that the reported path works, beyond having the right text.
        std::FILE* stream = dos::openStream((dosfs::programPath().substr(0, dosfs::programPath().size() - 12) + "DUPES.IDX").c_str(), "wb");
        ASSERT_NE(stream, nullptr) << c.programPath;
        std::fclose(stream);
        EXPECT_TRUE(fileExists(c.home + "/DUPES.IDX")) << c.programPath;
        // Several cases share a home, so the file is removed; otherwise a later case could find
        // the one an earlier case made.
        unlink((c.home + "/DUPES.IDX").c_str());
    }
    // Without a setting: the executable's own directory, which is writable.
    unsetenv("TWINHUNT_HOME");
    setenv("TWINHUNT_DRIVES", ("C=" + drive()).c_str(), 1);
    // No file T/twinhunt is made here: the directory part of the path is enough to settle where
    // the program lies.
    ASSERT_EQ(dosfs::configureFromEnvironment(host("T/twinhunt")), "");
    EXPECT_EQ(dosfs::programPath(), "C:\\T\\TWINHUNT.EXE");
}

TEST_F(DosFileSystem, HostDirectoryArgumentsBecomeDosPaths) {
    file("T/Long Name.txt");
    testsupport::makeDirectories(host("T/sub"));
    testsupport::makeDirectories(host("T/Long Dir"));
    ASSERT_EQ(mkfifo(host("T/pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink(host("T/Long Name.txt").c_str(), host("T/to-file").c_str()), 0);
    // The relative arguments below start from the drive's root, so "T/sub" and "./T/sub" mean the
    // same directory as the absolute form.
    ASSERT_EQ(chdir(drive().c_str()), 0);
    ASSERT_EQ(configure(), "");
    struct Case {
        std::string argument;
        std::string expected; // the program's argument, or the complaint when it starts with '!'
    };
    const std::vector<Case> cases = {
        {host("T"), "C:\\T"},
        {host("T/"), "C:\\T"},
        {host("T/sub/../Long Dir"), "C:\\T\\" + dosfs::shortNameOf("Long Dir")},
        {"./T/sub", "C:\\T\\SUB"},
        {"T/sub", "C:\\T\\SUB"},
        {"T", "C:\\T"},
        {drive(), "C:\\"},
        // Only a directory can be searched.
        {host("T/Long Name.txt"), "!" + host("T/Long Name.txt") + ": is not a directory"},
        {"T/pipe", "!T/pipe: is not a directory"},
        {"./T/to-file", "!./T/to-file: is not a directory"},
        {"/dev/null", "!/dev/null: is not a directory"},
        {host("T/missing"), "!" + host("T/missing") + ": names no file or directory"},
        {"T/missing/", "!T/missing/: names no file or directory"},
        {"", "!: names no file or directory"},
        {scratch.path(), "!" + scratch.path() + ": lies on no drive of TWINHUNT_DRIVES"},
    };
    for (const auto& c : cases) {
        std::string argument, complaint;
        const bool translated = dosfs::dosFormOfHostDirectory(c.argument, argument, complaint);
        // No expected text is empty, so the first character can be looked at. The "!" is put
        // before the actual complaint too, and the two are then compared whole.
        if (c.expected[0] == '!') {
            EXPECT_FALSE(translated) << c.argument;
            EXPECT_EQ("!" + complaint, c.expected);
        } else {
            EXPECT_TRUE(translated) << c.argument;
            EXPECT_EQ(argument, c.expected) << c.argument;
            // A complaint left over from success would mislead a caller that looks at the text
            // instead of the result.
            EXPECT_EQ(complaint, "") << c.argument;
        }
    }
    // Items of SearchDirectories follow the same rule.
    std::string dosPath;
    EXPECT_TRUE(dos::dosPathOfHost("./T/sub", dosPath));
    EXPECT_EQ(dosPath, "C:\\T\\SUB");
    EXPECT_FALSE(dos::dosPathOfHost("./T/Long Name.txt", dosPath));
}

TEST(HostOptions, EachWordOfTheCommandLine) {
    using dosfs::HostWord;
    struct Case {
        std::vector<std::string_view> words;
        std::vector<HostWord> kinds;
    };
    const HostWord P = HostWord::Program, H = HostWord::HostPath;
    // Options match exactly and by case: --LIST and --list=csv are unknown. After "--" words such
    // as "-h" or a second "--" become host paths, but words that start with a drive letter and
    // colon still go to the program unchanged.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"--help", "-h", "--version", "--list", "--list=json"},
         {HostWord::Help, HostWord::Help, HostWord::Version, HostWord::List, HostWord::List}},
        {{"--helpful", "--foo=1", "---", "--LIST", "--list=csv"},
         {HostWord::Unknown, HostWord::Unknown, HostWord::Unknown, HostWord::Unknown, HostWord::Unknown}},
        // DOS forms keep their meaning: help switches, directories, /H and -H.
        {{"/?", "-?", "/?x", "/H", "-H", "-x", "C:\\DOS", "c:/dos", "docs", "-"}, {P, P, P, P, P, P, P, P, P, P}},
        {{"./a", "/srv/a", "~/photos", "a/b"}, {H, H, H, H}},
        // "--" ends the options: every later word is a directory.
        {{"/?", "--", "--help", "-h", "/?", "-H", "docs", "--", "C:\\DOS", "d:x", "./a"},
         {P, HostWord::OptionsEnd, H, H, H, H, H, H, P, P, H}},
        {{"./a", "--"}, {H, HostWord::OptionsEnd}},
    };
    for (const Case& c : cases) {
        std::string line;
        // Joined for the failure message, as the kinds alone wouldn't tell which case failed.
        for (std::string_view word : c.words) line += std::string(word) + " ";
        EXPECT_EQ(dosfs::classifyHostWords(c.words), c.kinds) << line;
    }
}

TEST(HostArgument, TheRuleOfTheCommandLine) {
    // Close pairs mark the borders: "/ab" stays a DOS switch while "/usr" is a path, and "/a/" is
    // a path while "/" alone isn't. "C:/DOS" belongs to DOS, but "1:/x" doesn't begin with a drive
    // letter and so counts as a host path.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/home/me", true},   {"./a", true},     {"a/b", true},    {"~/photos", true}, {"/usr", true},
        {"/a/", true},        {"//", true},      {"/?/h", false},  {"C:/DOS", false},  {"z:/x/y", false},
        {"/?", false},        {"/H", false},     {"/ab", false},   {"/", false},       {"C:\\DOS", false},
        {"docs", false},      {"-h", false},     {"", false},      {"1:/x", true},
    };
    for (const auto& [argument, hostPath] : cases) EXPECT_EQ(dosfs::isHostPathArgument(argument), hostPath) << argument;
}

} // namespace

namespace {

TEST_F(DosFileSystem, FilesTheProgramHoldsOpenCantBeDeleted) {
    file("HOME/DUPES.IDX", "tables");
    file("T/other.txt", "other");
    // A hard link shares the file but not the path, so a check by name would let it be deleted;
    // the use has to be known by the file itself.
    ASSERT_EQ(link(host("HOME/DUPES.IDX").c_str(), host("T/SAME.IDX").c_str()), 0); // the same file, another name
    ASSERT_EQ(symlink(host("HOME/DUPES.IDX").c_str(), host("T/POINTER").c_str()), 0);
    // The refusal must hold for plain deletion and for moving to the trash. The trash stays on
    // after the loop, which the deletions at the end rely on.
    for (const bool trash : {false, true}) {
        if (trash) setenv("TWINHUNT_TRASH", "on", 1);
        // Set before configure(), so that what is trashed lands in the scratch directory and not
        // in the user's own trash.
        setenv("XDG_DATA_HOME", (scratch.path() + "/data").c_str(), 1);
        ASSERT_EQ(configure(), "");
        // Reading counts as use just as writing does, so even a stream opened "rb" blocks the
        // deletion.
        for (const char* mode : {"rb", "rb+", "ab"}) {
            std::FILE* stream = dos::openStream("C:\\HOME\\DUPES.IDX", mode);
            ASSERT_NE(stream, nullptr) << mode;
            EXPECT_EQ(dos::deleteFile("C:\\HOME\\DUPES.IDX"), dos::ErrorAccessDenied) << mode;
            EXPECT_EQ(dos::deleteFile("C:\\T\\SAME.IDX"), dos::ErrorAccessDenied) << mode;
            EXPECT_TRUE(fileExists(host("HOME/DUPES.IDX"))) << mode;
            EXPECT_TRUE(fileExists(host("T/SAME.IDX"))) << mode;
            std::fclose(stream);
        }
        // A file made by the program is in use until it is closed.
        std::FILE* made = dos::openStream("C:\\T\\NEW.TMP", "wb");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(dos::deleteFile("C:\\T\\NEW.TMP"), dos::ErrorAccessDenied);
        std::fclose(made);
        // Closing the stream has to lift the refusal at once, with no configure() or new search in
        // between.
        EXPECT_EQ(dos::deleteFile("C:\\T\\NEW.TMP"), 0);
        EXPECT_FALSE(fileExists(host("T/NEW.TMP")));
    }
    // Closed, they go as any file does (to the scratch trash: the trash is still
    // on); a link to the file is only the link.
    std::FILE* stream = dos::openStream("C:\\HOME\\DUPES.IDX", "rb");
    ASSERT_NE(stream, nullptr);
    // DUPES.IDX is open at this point, yet its symbolic link may go: the deletion is judged by the
    // link, not by the file it points to.
    EXPECT_EQ(dos::deleteFile(("C:\\T\\" + dosfs::shortNameOf("POINTER")).c_str()), 0);
    std::fclose(stream);
    EXPECT_EQ(dos::deleteFile("C:\\T\\SAME.IDX"), 0);
    EXPECT_EQ(dos::deleteFile("C:\\HOME\\DUPES.IDX"), 0);
    unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(fileExists(host("HOME/DUPES.IDX")));
    EXPECT_TRUE(fileExists(host("T/other.txt")));
    const std::string trashed = scratch.path() + "/data/Trash/files/";
    // is_symlink looks at the entry itself, so it holds even though the target has been moved
    // away: the link was trashed as a link.
    EXPECT_TRUE(std::filesystem::is_symlink(trashed + "POINTER"));
    EXPECT_TRUE(fileExists(trashed + "SAME.IDX"));
}

} // namespace

namespace {

TEST_F(DosFileSystem, AWalkKeepsTheListingsOfItsPathOnly) {
    for (const char* directory : {"TOP/A", "TOP/B", "TOP/C"})
        for (const char* name : {"1", "2", "3"}) file(std::string(directory) + "/" + name);
    ASSERT_EQ(configure(), "");
    auto& fileSystem = dosfs::installedFileSystem();
    // As a walk searches: each directory for files, then for directories.
    find("C:\\TOP\\*.*", 0x27);
    find("C:\\TOP\\*.*", 0x10);
    // TOP holds A, B and C, 3 entries. Two searches of the same directory don't count them twice.
    EXPECT_EQ(fileSystem.entriesHeld(), 3u);
    for (const char* directory : {"A", "B", "C"}) {
        const std::string pattern = std::string("C:\\TOP\\") + directory + "\\*.*";
        EXPECT_EQ(find(pattern, 0x27).size(), 3u) << directory;
        EXPECT_EQ(find(pattern, 0x10).size(), 5u) << directory; // ".", ".." and the files
        // TOP's 3 and the current directory's 3. Going on to B must drop A's listing, or the count
        // would grow to 9 and then 12.
        EXPECT_EQ(fileSystem.entriesHeld(), 6u) << directory;   // TOP's and this one's
    }
    // A change since is seen by the next search, and a delete by the program forgets them.
    file("TOP/C/4");
    // File 4 was made from outside after C had been listed, so the held listing must be found out
    // of date.
    EXPECT_EQ(find("C:\\TOP\\C\\*.*", 0x27).size(), 4u);
    EXPECT_EQ(dos::deleteFile("C:\\TOP\\C\\4"), 0);
    // A deletion by the program drops the listings of the whole path, TOP's included, and the next
    // search reads again.
    EXPECT_EQ(fileSystem.entriesHeld(), 0u);
    EXPECT_EQ(find("C:\\TOP\\C\\*.*", 0x27).size(), 3u);
}

// The services work on the file system installed last: one of a test's own,
// with its own drives, until it goes, and then the one before again.
TEST_F(DosFileSystem, TheServicesWorkOnTheFileSystemInstalled) {
    file("HERE.TXT");
    ASSERT_EQ(configure(), "");
    {
        dosfs::DosFileSystem own;
        // Declared after the file system it installs, so it is destroyed first and the earlier one
        // is back in place before own goes.
        const dosfs::FileSystemInstallation installed(own);
        EXPECT_EQ(find("C:\\*.TXT", 0x27), std::vector<dostest::Found>{});
        // Drive numbers count from A = 0 here, so 3 is D. Before this the new file system has no
        // drives, which is why even C: found nothing.
        own.mapDrive(3, std::make_unique<dosfs::HostDirectoryDrive>(drive()));
        EXPECT_EQ(find("D:\\*.TXT", 0x27), (std::vector<dostest::Found>{{"HERE.TXT", 0x20}}));
    }
    EXPECT_EQ(find("C:\\*.TXT", 0x27), (std::vector<dostest::Found>{{"HERE.TXT", 0x20}}));
    EXPECT_EQ(find("D:\\*.TXT", 0x27), std::vector<dostest::Found>{});
}

// Whether a search takes the walk's held directories again is decided by
// the walk alone, however long ago the last search was: a build's walk holds
// them, and the next build's walk reads the tree as it is then.
TEST_F(DosFileSystem, ABuildsWalkLetsGoOfWhatTheLastOneHeld) {
    file("TOP/SUB/1");
    ASSERT_EQ(configure(), "");
    // Begins the walk whose held directories the next search fills.
    dos::startDirectoryWalk();
    EXPECT_EQ(find("C:\\TOP\\SUB\\*.*", 0x27), (std::vector<dostest::Found>{{"1", 0x20}}));
    // Moved aside from outside, and another in its place.
    ASSERT_EQ(std::rename(host("TOP").c_str(), host("OLD").c_str()), 0);
    // A new TOP\SUB with other content under the old path. The walk still holds the renamed
    // directory, so it goes on finding file 1 until the next startDirectoryWalk() lets go of it
    // and the path is followed afresh.
    file("TOP/SUB/2");
    EXPECT_EQ(find("C:\\TOP\\SUB\\*.*", 0x27), (std::vector<dostest::Found>{{"1", 0x20}}));
    dos::startDirectoryWalk();
    EXPECT_EQ(find("C:\\TOP\\SUB\\*.*", 0x27), (std::vector<dostest::Found>{{"2", 0x20}}));
}

TEST_F(DosFileSystem, AWalkGoesDownByEveryFormOfASubdirectorysName) {
    // The walk takes the subdirectory from the listing of the parent it
    // holds: a parent of a few entries and one of many are searched alike.
    for (int fillers : {0, 50}) {
        const std::string parent = "P" + std::to_string(fillers);
        for (int i = 0; i < fillers; ++i) file(parent + "/F" + std::to_string(i) + ".TXT");
        const std::vector<std::pair<std::string, std::string>> directories = {
            {"SUB", "IN1.TXT"}, {"Some Dir", "IN2.TXT"}, {"CASE", "IN3.TXT"},
            {"Case", "IN4.TXT"}, {"My Dir", "IN5.TXT"}, {"MY DIR", "IN6.TXT"}};
        // Each subdirectory has one file with a name of its own, so the file found tells which
        // directory the search went into.
        for (const auto& [directory, inside] : directories) file(parent + "/" + directory + "/" + inside);
        ASSERT_EQ(configure(), "");
        struct Case {
            std::string component;
            std::string inside; // "" = not found
        };
        const std::vector<Case> cases = {
            {"sub", "IN1.TXT"},
            {dosfs::shortNameOf("Some Dir"), "IN2.TXT"},
            {"some dir", "IN2.TXT"},                           // the host name ignoring case, one match
            {"case", "IN3.TXT"},                               // the 8.3 name comes first
            {dosfs::aliasShortName("Case", 1), "IN4.TXT"},
            {"My Dir", "IN5.TXT"},                             // the exact host name wins
            {"my dir", ""},                                    // two matches ignoring case: none
            {"NOPE", ""},
        };
        for (const auto& c : cases) {
            // Searched again for each case, so that the parent's listing is the one the walk holds
            // when it goes down, whatever the case before has left.
            find("C:\\" + parent + "\\*.*", 0x27);
            find("C:\\" + parent + "\\*.*", 0x10);
            const auto found = find("C:\\" + parent + "\\" + c.component + "\\*.*", 0x27);
            // An unresolved directory and an empty one both give an empty list through find();
            // none of the directories here is empty, so an empty result means the name didn't
            // resolve.
            const std::vector<Found> expected =
                c.inside.empty() ? std::vector<Found>{} : std::vector<Found>{{c.inside, 0x20}};
            EXPECT_EQ(found, expected) << parent << " " << c.component;
        }
    }
}

} // namespace
