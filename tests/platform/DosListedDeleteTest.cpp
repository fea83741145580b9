// Deleting a listed file: only the object that was listed goes, whatever is
// swapped in under its name at the moment of the removal (a hook runs the
// swap between the look-up and the removal), never a directory, trash on or
// off; two names that contest one 8.3 name never stand in for each other.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosDriveFixture.h"
#include "platform/dos/CheckedRemovalTestSeam.h"
#include "platform/dos/RemovalNames.h"
#include "platform/dos/RemovalRecord.h"
#include "platform/dos/RenameWithoutReplacing.h"
#include "platform/dos/ShortName.h"
#include "platform/dos/TrashInfo.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

class DosListedDelete : public dostest::DosDriveWithHomeTrash {
protected:
    void TearDown() override {
        dosfs::setBeforeRemoval(nullptr);
        for (const char* hook : {"CALLHOOK_FAIL_RENAME", "CALLHOOK_NO_NOREPLACE", "CALLHOOK_NO_LINK"}) unsetenv(hook);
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
    static std::vector<dos::ListedRemoval> removeRun(const std::vector<std::pair<std::string, dos::ListedEntry>>& listed) {
        std::vector<dos::ListedRemoval> files;
        for (const auto& [path, entry] : listed) {
            dos::ListedRemoval file;
            file.path = path;
            file.listed = entry;
            files.push_back(file);
        }
        EXPECT_EQ(dos::removeListedFiles("C:\\HOME\\", files, {}), 0);
        return files;
    }
    static std::vector<int> removeListed(const std::vector<std::pair<std::string, dos::ListedEntry>>& listed) {
        std::vector<int> statuses;
        for (const dos::ListedRemoval& file : removeRun(listed)) statuses.push_back(file.status);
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
    // The names of the program's and the user's directories that begin as
    // a removal's hidden names and records do.
    std::vector<std::string> hiddenNames() const {
        std::vector<std::string> hidden;
        for (const char* directory : {"A", "HOME"})
            for (const std::string& name : entriesOf(directory))
                if (name.starts_with(".twinhunt-")) hidden.push_back(std::string(directory) + "/" + name);
        return hidden;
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

TEST_F(DosListedDelete, AMoveBackThatFailsIsToldAndTheNextStartPutsTheFileBack) {
    // The name taken meanwhile by one file, then by two: the file comes back
    // under the first free NAME~N.EXT.
    for (const int taken : {0, 1, 2}) {
        const std::string label = std::to_string(taken) + " names taken";
        freshDrive();
        file("A/NOTES.TXT", "listed!");
        configureWithTrash(false);
        const dos::ListedEntry listed = listedOf("C:\\A\\NOTES.TXT");
        const std::string path = host("A/NOTES.TXT");
        // An editor saves by rename just before the removal: the object moved
        // aside is not the row's, and it can't be moved back.
        dosfs::setBeforeRemoval([&](const std::string&, const std::string&) {
            writeFile(path + ".new", "edited");
            ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
            dosfs::setBeforeRemoval(nullptr);
        });
        setenv("CALLHOOK_FAIL_RENAME", ".twinhunt-*.del", 1);
        const std::vector<dos::ListedRemoval> run = removeRun({{"C:\\A\\NOTES.TXT", listed}});
        unsetenv("CALLHOOK_FAIL_RENAME");
        ASSERT_EQ(run.size(), 1u);
        EXPECT_EQ(run[0].status, dos::ErrorAccessDenied) << label;
        EXPECT_EQ(run[0].hostPath, path) << label;
        ASSERT_FALSE(run[0].strandedAs.empty()) << label;
        EXPECT_EQ(readFile(run[0].strandedAs), "edited") << label;
        std::vector<dos::RelocatedFile> relocated = dos::relocatedFiles();
        ASSERT_EQ(relocated.size(), 1u) << label;
        EXPECT_EQ(relocated[0].nowAt, run[0].strandedAs) << label;
        EXPECT_TRUE(relocated[0].hidden) << label;
        // The record stays for the next start, beside the hidden file.
        EXPECT_EQ(hiddenNames().size(), 2u) << label;

        if (taken >= 1) file("A/NOTES.TXT", "someone's");
        if (taken >= 2) file("A/NOTES~1.TXT", "someone else's");
        dos::finishLeftRemovals("C:\\HOME\\");
        const std::string back = taken == 0 ? "NOTES.TXT" : taken == 1 ? "NOTES~1.TXT" : "NOTES~2.TXT";
        EXPECT_EQ(readFile(host("A/" + back)), "edited") << label;
        EXPECT_TRUE(hiddenNames().empty()) << label;
        relocated = dos::relocatedFiles();
        ASSERT_EQ(relocated.size(), taken == 0 ? 1u : 2u) << label;
        if (taken != 0) {
            EXPECT_EQ(relocated[1].hostPath, path) << label;
            EXPECT_EQ(relocated[1].nowAt, host("A/" + back)) << label;
            EXPECT_FALSE(relocated[1].hidden) << label;
        }
    }
}

TEST_F(DosListedDelete, ARecordLeftByAKillIsFinishedFileByFile) {
    struct Case {
        const char* name;
        bool trash;
        std::function<void(const std::string& aside)> change; // done to the hidden file
        bool locked;      // another program holds the record
        bool whole;       // the record was written to its end
        const char* left; // what NOTES.TXT holds afterwards, "" for nothing
    };
    const std::vector<Case> cases = {
        {"the row's file, trash off", false, [](const std::string&) {}, false, true, ""},
        {"the row's file, trash on", true, [](const std::string&) {}, false, true, ""},
        {"a changed file", false, [](const std::string& aside) { writeFile(aside, "changed since"); }, false, true,
         "changed since"},
        {"a read-only file", true, [](const std::string& aside) { ASSERT_EQ(chmod(aside.c_str(), 0444), 0); }, false,
         true, "listed!"},
        {"a record still held", false, [](const std::string&) {}, true, true, ""},
        {"a record cut short", false, [](const std::string&) {}, false, false, ""},
    };
    for (const Case& c : cases) {
        freshDrive();
        std::filesystem::remove_all(scratch.path() + "/data");
        file("A/NOTES.TXT", "listed!");
        configureWithTrash(c.trash);
        dosfs::RemovalRecord record;
        record.trash = c.trash;
        record.files.push_back({5, listedOf("C:\\A\\NOTES.TXT"), host("A"), "NOTES.TXT"});
        // The run with id 1x1 had moved its one file aside; with the trash on,
        // it had written the info file too (and one of another file stays).
        const std::string aside = host("A/" + dosfs::runAsideName("1x1", 0));
        if (c.whole) {
            ASSERT_EQ(rename(host("A/NOTES.TXT").c_str(), aside.c_str()), 0);
        }
        c.change(aside);
        if (c.trash) {
            testsupport::makeDirectories(trash() + "/info");
            writeFile(trash() + "/info/NOTES.TXT.trashinfo", dosfs::trashInfoText(host("A/NOTES.TXT"), 0));
            writeFile(trash() + "/info/OTHER.TXT.trashinfo", dosfs::trashInfoText(host("A/OTHER.TXT"), 0));
        }
        const std::string bytes = dosfs::encodeRemovalRecord(record);
        const std::string recordPath = host("HOME/" + dosfs::runRecordName("1x1"));
        writeFile(recordPath, c.whole ? bytes : bytes.substr(0, bytes.size() / 2));
        const int holder = c.locked ? open(recordPath.c_str(), O_RDONLY) : -1;
        if (c.locked) {
            ASSERT_EQ(flock(holder, LOCK_EX), 0);
        }

        dos::finishLeftRemovals("C:\\HOME\\");
        if (c.locked) {
            EXPECT_TRUE(fileExists(aside)) << c.name;
            EXPECT_TRUE(fileExists(recordPath)) << c.name;
            close(holder);
            continue;
        }
        EXPECT_TRUE(hiddenNames().empty()) << c.name;
        if (c.whole) {
            EXPECT_EQ(fileExists(host("A/NOTES.TXT")), c.left[0] != '\0') << c.name;
        }
        if (c.left[0] != '\0') {
            EXPECT_EQ(readFile(host("A/NOTES.TXT")), c.left) << c.name;
        }
        if (c.trash) {
            const bool trashed = c.left[0] == '\0';
            EXPECT_EQ(fileExists(trash() + "/files/NOTES.TXT"), trashed) << c.name;
            // The info file a move cut short left is gone, that of the move made there.
            EXPECT_EQ(trashed, fileExists(trash() + "/info/NOTES.TXT.trashinfo")) << c.name;
            EXPECT_FALSE(fileExists(trash() + "/info/NOTES.2.TXT.trashinfo")) << c.name;
            EXPECT_TRUE(fileExists(trash() + "/info/OTHER.TXT.trashinfo")) << c.name;
        }
    }
}

TEST_F(DosListedDelete, WithoutRenameNoReplaceTheMoveAsideTakesAHardLink) {
    freshDrive();
    file("A/NOTES.TXT", "listed!");
    file("A/TAKEN.TXT", "taken");
    configureWithTrash(false);
    setenv("CALLHOOK_NO_NOREPLACE", "1", 1);
    // Nothing is replaced: a taken name stays as it was.
    const int directory = open(host("A").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    EXPECT_FALSE(dosfs::renameWithoutReplacing(directory, "NOTES.TXT", directory, "TAKEN.TXT"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readFile(host("A/TAKEN.TXT")), "taken");
    EXPECT_EQ(readFile(host("A/NOTES.TXT")), "listed!");
    close(directory);
    EXPECT_EQ(deleteListed("C:\\A\\NOTES.TXT", listedOf("C:\\A\\NOTES.TXT")), 0);
    EXPECT_FALSE(fileExists(host("A/NOTES.TXT")));
    EXPECT_TRUE(hiddenNames().empty());

    // Without hard links either, the file is one that can't be deleted.
    file("A/NOTES.TXT", "listed!");
    setenv("CALLHOOK_NO_LINK", "1", 1);
    EXPECT_EQ(deleteListed("C:\\A\\NOTES.TXT", listedOf("C:\\A\\NOTES.TXT")), dos::ErrorAccessDenied);
    EXPECT_EQ(readFile(host("A/NOTES.TXT")), "listed!");
    EXPECT_TRUE(hiddenNames().empty());
}

TEST_F(DosListedDelete, TheStartRemovesTheHiddenNamesOfTheProgramsOwnRemovals) {
    freshDrive();
    file("HOME/.twinhunt-own-77-1.del", "an old table");
    file("HOME/.twinhunt-77-1.del", "a user's file deleteFile moved aside");
    file("HOME/DUPES_IDX.OLD", "the program's");
    configureWithTrash(false);
    EXPECT_EQ(dos::deleteOwnFile("C:\\HOME\\DUPES_IDX.OLD"), 0);
    dos::removeOwnLeftovers("C:\\HOME\\");
    EXPECT_EQ(entriesOf("HOME"), (std::vector<std::string>{".twinhunt-77-1.del"}));
}
