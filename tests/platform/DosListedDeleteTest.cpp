// Deleting a listed file: only the object that was listed goes, whatever is
// swapped in under its name at the moment of the removal (a hook runs the
// swap between the look-up and the removal), never a directory, trash on or
// off; two names that contest one 8.3 name never stand in for each other.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosDriveFixture.h"
#include "platform/dos/CheckedRemovalTestSeam.h"
#include "platform/dos/ShortName.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class DosListedDelete : public dostest::DosDriveWithHomeTrash {
protected:
    void TearDown() override {
        dosfs::setBeforeRemoval(nullptr);
        unsetenv("TWINHUNT_TRASH");
        DosDriveWithHomeTrash::TearDown();
    }
    // An empty drive but for the program's directory.
    void freshDrive() {
        std::filesystem::remove_all(drive());
        testsupport::makeDirectories(host("HOME"));
    }
    void configureWithTrash(bool on) {
        if (on) setenv("TWINHUNT_TRASH", "on", 1);
        else unsetenv("TWINHUNT_TRASH");
        ASSERT_EQ(configure(), "");
    }
    // What a build records of the file a DOS path names now.
    static dos::ListedEntry listedOf(const std::string& dosPath, bool withIdentity = true) {
        dos::DirectorySearch found;
        EXPECT_EQ(dos::findFirst(dosPath.c_str(), dos::AnyFileMask, found), 0) << dosPath;
        dos::ListedEntry listed;
        listed.time = found.time();
        listed.date = found.date();
        listed.size = found.size();
        listed.identityKnown = withIdentity && dos::foundIdentity(found, listed.identity);
        EXPECT_EQ(listed.identityKnown, withIdentity) << dosPath;
        return listed;
    }
    // One run of removals (a purge; a Del is a run of one), its record kept
    // in the program's directory: each file's status.
    static std::vector<int> removeListed(const std::vector<std::pair<std::string, dos::ListedEntry>>& listed) {
        std::vector<dos::ListedRemoval> files;
        for (const auto& [path, entry] : listed) {
            dos::ListedRemoval file;
            file.path = path;
            file.listed = entry;
            files.push_back(file);
        }
        EXPECT_EQ(dos::removeListedFiles("C:\\HOME\\", files, {}), 0);
        std::vector<int> statuses;
        for (const dos::ListedRemoval& file : files) statuses.push_back(file.status);
        return statuses;
    }
    static int deleteListed(const std::string& path, const dos::ListedEntry& listed) {
        return removeListed({{path, listed}})[0];
    }
    size_t trashed() const {
        if (!fileExists(trash() + "/files")) return 0;
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(trash() + "/files")) ++count;
        return count;
    }
    // The entries of a directory (hidden ones too), to see that nothing was
    // left under a private name.
    std::vector<std::string> entriesOf(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(host(relative)))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct Swap {
    const char* name;
    // Done to A/NOTES.TXT (host path given) while the delete runs.
    std::function<void(const std::string& path)> apply;
    int withIdentity;    // the status when the table knows the identity
    int withoutIdentity; // ... and when it doesn't (older tables)
    std::string left;    // what NOTES.TXT holds afterwards ("" when a directory)
};

} // namespace

TEST_F(DosListedDelete, WhatIsSwappedInAtTheMomentOfTheRemovalStays) {
    const std::vector<Swap> swaps = {
        {"nothing swapped", [](const std::string&) {}, 0, 0, "-"},
        {"an editor saves another version by rename",
         [](const std::string& path) {
             writeFile(path + ".new", "the new version");
             ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
         },
         dos::ErrorAccessDenied, dos::ErrorAccessDenied, "the new version"},
        {"the same size and time, another file",
         [](const std::string& path) {
             writeFile(path + ".new", "listed!");
             ASSERT_TRUE(testsupport::copyFileTimes(path, path + ".new"));
             ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
         },
         dos::ErrorAccessDenied, 0, "listed!"},
        {"the file moved aside and a new one took its name",
         [](const std::string& path) {
             ASSERT_EQ(rename(path.c_str(), (path + ".bak").c_str()), 0);
             writeFile(path, "the new version");
         },
         dos::ErrorAccessDenied, dos::ErrorAccessDenied, "the new version"},
        {"a directory with a file in it",
         [](const std::string& path) {
             // Made while the file is still there, so it can't have the file's inode number.
             ASSERT_EQ(mkdir((path + ".dir").c_str(), 0755), 0);
             writeFile(path + ".dir/INSIDE.TXT", "inside");
             ASSERT_EQ(unlink(path.c_str()), 0);
             ASSERT_EQ(rename((path + ".dir").c_str(), path.c_str()), 0);
         },
         dos::ErrorAccessDenied, dos::ErrorAccessDenied, ""},
    };
    for (const bool trash : {false, true}) {
        for (const bool identity : {true, false}) {
            for (const Swap& swap : swaps) {
                // The same size and time are all an older table knows: that
                // swap is told apart by the identity alone.
                if (!identity && swap.withoutIdentity == 0 && swap.left != "-") continue;
                const std::string label = std::string(swap.name) + (trash ? ", trash on" : ", trash off") +
                                          (identity ? ", identity known" : ", identity unknown");
                freshDrive();
                std::filesystem::remove_all(scratch.path() + "/data");
                file("A/NOTES.TXT", "listed!");
                configureWithTrash(trash);
                const dos::ListedEntry listed = listedOf("C:\\A\\NOTES.TXT", identity);
                const std::string path = host("A/NOTES.TXT");
                int swaps = 0;
                dosfs::setBeforeRemoval([&](const std::string& directory, const std::string& name) {
                    EXPECT_EQ(directory + "/" + name, path) << label;
                    if (swaps++ == 0) swap.apply(path);
                });
                EXPECT_EQ(deleteListed("C:\\A\\NOTES.TXT", listed),
                          identity ? swap.withIdentity : swap.withoutIdentity)
                    << label;
                dosfs::setBeforeRemoval(nullptr);
                const bool removed = (identity ? swap.withIdentity : swap.withoutIdentity) == 0;
                EXPECT_EQ(trashed(), trash && removed ? 1u : 0u) << label;
                if (swap.left == "-") {
                    EXPECT_FALSE(fileExists(path)) << label;
                } else if (swap.left.empty()) {
                    EXPECT_EQ(readFile(path + "/INSIDE.TXT"), "inside") << label;
                } else if (!removed) {
                    EXPECT_EQ(readFile(path), swap.left) << label;
                }
                // Nothing stays behind under a private name.
                for (const std::string& name : entriesOf("A")) EXPECT_EQ(name.find(".twinhunt-"), std::string::npos) << label;
            }
        }
    }
}

TEST_F(DosListedDelete, AFileThatChangedOrCantGoIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        int status;
    };
    const std::vector<Case> cases = {
        {"grown", [](const std::string& path) { writeFile(path, "listed and more"); }, dos::ErrorAccessDenied},
        {"made read-only", [](const std::string& path) { ASSERT_EQ(chmod(path.c_str(), 0444), 0); },
         dos::ErrorAccessDenied},
        {"gone", [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); }, dos::ErrorFileNotFound},
    };
    for (const Case& c : cases) {
        freshDrive();
        file("A/NOTES.TXT", "listed!");
        configureWithTrash(false);
        const dos::ListedEntry listed = listedOf("C:\\A\\NOTES.TXT");
        c.change(host("A/NOTES.TXT"));
        EXPECT_EQ(deleteListed("C:\\A\\NOTES.TXT", listed), c.status) << c.name;
        if (c.status != dos::ErrorFileNotFound) {
            EXPECT_TRUE(fileExists(host("A/NOTES.TXT"))) << c.name;
        }
    }
    // A file the program holds open is in use.
    freshDrive();
    file("A/NOTES.TXT", "listed!");
    configureWithTrash(false);
    const dos::ListedEntry listed = listedOf("C:\\A\\NOTES.TXT");
    std::FILE* stream = dos::openStream("C:\\A\\NOTES.TXT", "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(deleteListed("C:\\A\\NOTES.TXT", listed), dos::ErrorAccessDenied);
    std::fclose(stream);
    EXPECT_TRUE(fileExists(host("A/NOTES.TXT")));
    EXPECT_EQ(deleteListed("C:\\A\\NOTES.TXT", listed), 0);
}

TEST_F(DosListedDelete, TwoNamesContestingOneShortNameNeverStandInForEachOther) {
    // Each pair: the name that keeps the 8.3 name, and the one that gets a
    // salted alias while both are there (and takes the name once it is alone).
    struct Pair {
        const char* winner;
        const char* loser;
    };
    const std::vector<Pair> pairs = {{"README.TXT", "readme.txt"}, {"note 43089.txt", "note 60353.txt"}};
    ASSERT_EQ(dosfs::shortNameOf("note 43089.txt"), dosfs::shortNameOf("note 60353.txt")); // a real hash collision
    struct Case {
        const char* name;
        bool winnerRemovedFirst; // by someone else, before the delete
        bool purge;              // both rows deleted in one run of deletions
        int winnerStatus;        // of the winner's row (-1: not asked)
        int loserStatus;
        bool winnerStays, loserStays;
    };
    const std::vector<Case> cases = {
        // Its name leads to the other file now: the row is left as it is.
        {"the winner's row after the winner went", true, false, dos::ErrorAccessDenied, -1, false, true},
        {"the loser's row after the winner went", true, false, -1, dos::ErrorAccessDenied, false, true},
        {"both rows, one by one", false, false, 0, dos::ErrorAccessDenied, false, true},
        {"both rows in one purge", false, true, 0, 0, false, false},
        {"both rows in one purge after the winner went", true, true, dos::ErrorAccessDenied, dos::ErrorAccessDenied,
         false, true},
    };
    for (const Pair& pair : pairs) {
        for (const Case& c : cases) {
            const std::string label = std::string(pair.winner) + " / " + pair.loser + ": " + c.name;
            freshDrive();
            // Equal size and time, as 2-second DOS times easily make them.
            file(std::string("D/") + pair.winner, "same");
            file(std::string("D/") + pair.loser, "same");
            ASSERT_TRUE(testsupport::copyFileTimes(host(std::string("D/") + pair.winner), host(std::string("D/") + pair.loser)));
            configureWithTrash(false);
            const std::vector<dostest::Found> shown = find("C:\\D\\*.*", dos::AnyFileMask);
            ASSERT_EQ(shown.size(), 2u) << label;
            // Host byte order: the winner's entry comes first in both pairs.
            const std::string winnerPath = "C:\\D\\" + shown[0].name;
            const std::string loserPath = "C:\\D\\" + shown[1].name;
            const dos::ListedEntry winner = listedOf(winnerPath);
            const dos::ListedEntry loser = listedOf(loserPath);
            ASSERT_NE(winner.identity, loser.identity) << label;
            if (c.winnerRemovedFirst) {
                ASSERT_EQ(unlink(host(std::string("D/") + pair.winner).c_str()), 0);
            }
            if (c.purge) {
                EXPECT_EQ(removeListed({{winnerPath, winner}, {loserPath, loser}}),
                          (std::vector<int>{c.winnerStatus, c.loserStatus}))
                    << label;
            } else {
                if (c.winnerStatus != -1) {
                    EXPECT_EQ(deleteListed(winnerPath, winner), c.winnerStatus) << label;
                }
                if (c.loserStatus != -1) {
                    EXPECT_EQ(deleteListed(loserPath, loser), c.loserStatus) << label;
                }
            }
            EXPECT_EQ(fileExists(host(std::string("D/") + pair.winner)), c.winnerStays) << label;
            EXPECT_EQ(fileExists(host(std::string("D/") + pair.loser)), c.loserStays) << label;
        }
    }
}

TEST_F(DosListedDelete, TheTrashTakesFilesOfTheProgramsDirectoryToo) {
    file("HOME/MINE.TXT", "the user's");
    file("HOME/DUPES_IDX.TMP", "the program's");
    configureWithTrash(true);
    EXPECT_EQ(deleteListed("C:\\HOME\\MINE.TXT", listedOf("C:\\HOME\\MINE.TXT")), 0);
    EXPECT_EQ(readFile(trash() + "/files/MINE.TXT"), "the user's");
    // The program's own files are removed outright.
    EXPECT_EQ(dos::deleteOwnFile("C:\\HOME\\DUPES_IDX.TMP"), 0);
    EXPECT_FALSE(fileExists(host("HOME/DUPES_IDX.TMP")));
    EXPECT_EQ(trashed(), 1u);
}

TEST_F(DosListedDelete, ASearchGivesTheIdentityOfEachEntryItself) {
    file("A/ONE.TXT", "1");
    file("A/TWO.TXT", "2");
    ASSERT_EQ(symlink("ONE.TXT", host("A/LINK.TXT").c_str()), 0);
    ASSERT_EQ(configure(), "");
    dos::DirectorySearch search;
    int seen = 0;
    for (int status = dos::findFirst("C:\\A\\*.*", dos::AnyFileMask, search); status == 0;
         status = dos::findNext(search)) {
        struct stat own;
        ASSERT_EQ(lstat(host(std::string("A/") + search.name()).c_str(), &own), 0) << search.name();
        dos::EntryIdentity identity;
        ASSERT_TRUE(dos::foundIdentity(search, identity)) << search.name();
        EXPECT_EQ(identity, (dos::EntryIdentity{static_cast<uint64_t>(own.st_dev), static_cast<uint64_t>(own.st_ino)}))
            << search.name();
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    // An area that holds no result has no identity.
    dos::DirectorySearch empty;
    dos::EntryIdentity identity;
    EXPECT_FALSE(dos::foundIdentity(empty, identity));
}

TEST_F(DosListedDelete, APlainDeleteNeverTakesADirectorySwappedIn) {
    for (const bool trash : {false, true}) {
        freshDrive();
        std::filesystem::remove_all(scratch.path() + "/data");
        file("A/NOTES.TXT", "listed!");
        configureWithTrash(trash);
        const std::string path = host("A/NOTES.TXT");
        dosfs::setBeforeRemoval([&](const std::string&, const std::string&) {
            ASSERT_EQ(mkdir((path + ".dir").c_str(), 0755), 0);
            writeFile(path + ".dir/INSIDE.TXT", "inside");
            ASSERT_EQ(unlink(path.c_str()), 0);
            ASSERT_EQ(rename((path + ".dir").c_str(), path.c_str()), 0);
            dosfs::setBeforeRemoval(nullptr);
        });
        EXPECT_EQ(dos::deleteFile("C:\\A\\NOTES.TXT"), dos::ErrorAccessDenied) << trash;
        EXPECT_EQ(readFile(path + "/INSIDE.TXT"), "inside") << trash;
        EXPECT_EQ(trashed(), 0u) << trash;
    }
}
