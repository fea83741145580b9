// The comparison of contents: classes of identical files found byte for
// byte with each file read at most twice, and the platform's service over a
// drive on any number of threads, stopped by its caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sys/time.h>

#include "DosDriveFixture.h"
#include "platform/ContentCompare.h"
#include "platform/dos/DosFileSystem.h"
#include "platform/dos/InstalledFileSystem.h"
#include "platform/dos/IdenticalClasses.h"
#include "support/CallHookSettings.h"

namespace {

// Contents in memory; counts the bytes read of each file and the files open.
class MemoryFiles : public dosfs::ContentSource {
public:
    // read_ is sized from contents_, not from the emptied parameter, which works because contents_
    // is declared ahead of read_.
    explicit MemoryFiles(std::vector<std::string> contents, std::vector<bool> unreadable = {})
        : contents_(std::move(contents)), unreadable_(std::move(unreadable)), read_(contents_.size()) {
        // Pads a short or missing list with false, so {} means each file opens and open() can
        // index the list for any file.
        unreadable_.resize(contents_.size());
    }
    bool open(size_t file) override {
        if (unreadable_[file]) return false;
        mostOpen = std::max(mostOpen, ++open_);
        return true;
    }
    // Returns 0 at or past the end and fewer bytes than asked near it: with 10 bytes, offset 8 and
    // count 4 it copies 2. The end check comes first because the unsigned subtraction after it
    // would wrap.
    ssize_t read(size_t file, uint64_t offset, void* into, size_t count) override {
        const std::string& bytes = contents_[file];
        if (offset >= bytes.size()) return 0;
        const size_t got = std::min<size_t>(count, bytes.size() - static_cast<size_t>(offset));
        std::memcpy(into, bytes.data() + offset, got);
        read_[file] += got;
        return static_cast<ssize_t>(got);
    }
    void close(size_t) override { --open_; }
    uint64_t bytesRead(size_t file) const { return read_[file]; }
    size_t mostOpen = 0;

private:
    std::vector<std::string> contents_;
    std::vector<bool> unreadable_;
    std::vector<uint64_t> read_;
    size_t open_ = 0;
};

// Classes as letters: files of one class share a letter, in the order of
// their first files; '-' for an unreadable file.
std::string letters(const std::vector<int64_t>& classes) {
    std::map<int64_t, char> letterOf;
    std::string text;
    for (int64_t of : classes) {
        if (of == dosfs::UnreadableFile) {
            text += '-';
            continue;
        }
        // The letter is worked out before the insertion, so the first class gets 'a' and the next
        // new one 'b'; a class already in the map keeps its letter, since emplace then changes
        // nothing.
        const auto [at, added] = letterOf.emplace(of, static_cast<char>('a' + letterOf.size()));
        text += at->second;
    }
    return text;
}

} // namespace

TEST(IdenticalClasses, ByteForByteReadingEachFileAtMostTwice) {
    const size_t Big = 600000; // several pieces a file
    const std::string base(Big, 'x');
    std::string lastDiffers = base;
    lastDiffers.back() = 'y';
    std::string firstDiffers = base;
    firstDiffers.front() = 'y';
    struct Case {
        const char* what;
        std::vector<std::string> contents;
        std::vector<bool> unreadable;
        size_t batch;
        const char* classes;
    };
    const Case cases[] = {
        {"all the same", {base, base, base}, {}, 64, "aaa"},
        {"the last byte differs", {base, lastDiffers, base}, {}, 64, "aba"},
        {"the first byte differs", {firstDiffers, base, lastDiffers, base}, {}, 64, "abcb"},
        {"one can't be read", {base, base, base}, {false, true, false}, 64, "a-a"},
        // More files than a batch: classes joined across batches.
        {"in batches of three", {"A", "A", "B", "A", "B", "C", "A", "B"}, {}, 3, "aababcab"},
        {"in batches of two, nothing alike", {"A", "B", "C", "D", "E"}, {}, 2, "abcde"},
        {"in batches of two, one unreadable", {"A", "B", "A", "B", "A"}, {false, false, true, false, false}, 2,
         "ab-ba"},
    };
    std::atomic<bool> stop{false};
    for (const Case& c : cases) {
        MemoryFiles files(c.contents, c.unreadable);
        std::vector<int64_t> classes;
        // One size is given for the whole case, so the contents within a case must be of equal
        // length; the first stands for them.
        ASSERT_TRUE(dosfs::identicalClasses(c.contents.size(), c.contents[0].size(), files, c.batch, stop, classes))
            << c.what;
        EXPECT_EQ(letters(classes), c.classes) << c.what;
        EXPECT_LE(files.mostOpen, c.batch) << c.what;
        for (size_t i = 0; i < c.contents.size(); ++i) {
            // When the files fit in one batch, each may be read once, otherwise twice: three files
            // of 600000 bytes with a batch of 64 get 600000 each, five one-byte files in batches
            // of two get 2 each.
            const uint64_t most = c.contents.size() <= c.batch ? c.contents[i].size() : 2 * c.contents[i].size();
            EXPECT_LE(files.bytesRead(i), most) << c.what << ", file " << i;
        }
    }
    // A file that differs at once is read no further than its first piece.
    MemoryFiles early({firstDiffers, base});
    std::vector<int64_t> classes;
    ASSERT_TRUE(dosfs::identicalClasses(2, Big, early, 64, stop, classes));
    EXPECT_LT(early.bytesRead(0), Big);

    stop = true;
    MemoryFiles stopped({base, base});
    EXPECT_FALSE(dosfs::identicalClasses(2, Big, stopped, 64, stop, classes));
}

namespace {

// Lists files through the DOS search as a build would, then lets a test change the tree before
// comparing, so that what was listed and what is on disk can differ.
class ContentCompare : public dostest::DosDrive {
protected:
    // The thread count is set on the installed file system, not on the fixture, so it is put back
    // to 0 for whatever test runs next.
    void TearDown() override { dosfs::installedFileSystem().setReadAheadThreads(0); }

    // The files as a build lists them, groups by name in the given order.
    void list(const std::vector<std::string>& dosPaths) {
        // The views below are cut from these strings, not from the parameter, so their text lives
        // on after the call, until the next list().
        paths_ = dosPaths;
        files_.clear();
        starts_.clear();
        for (size_t i = 0; i < paths_.size(); ++i) {
            const std::string& path = paths_[i];
            const size_t slash = path.rfind('\\');
            dos::DirectorySearch found;
            ASSERT_EQ(dos::findFirst(path.c_str(), dos::AnyFileMask, found), 0) << path;
            dos::ContentFile file;
            file.directory = std::string_view(path).substr(0, slash + 1);
            file.name = std::string_view(path).substr(slash + 1);
            file.listed = {found.time(), found.date(), found.size(), false, {}};
            file.listed.identityKnown = dos::foundIdentity(found, file.listed.identity);
            file.size = found.size();
            // A group begins wherever the name differs from the one before, so equal names must be
            // given next to each other. Names X, X, X, X, Y, Y, Z, Z, Z, V give starts 0, 4, 6 and
            // 9. The test for i == 0 keeps back() off an empty vector.
            if (i == 0 || file.name != files_.back().name) starts_.push_back(i);
            files_.push_back(file);
        }
    }
    dos::ContentComparison compare(const dos::ContentProgress& progress = {}) {
        return dos::compareContents(files_, starts_, progress);
    }

    std::vector<std::string> paths_;
    std::vector<dos::ContentFile> files_;
    std::vector<size_t> starts_;
};

} // namespace

TEST_F(ContentCompare, SetsOfEachGroupTheSameOnAnyNumberOfThreads) {
    file("A/X.TXT", "same");
    file("B/X.TXT", "diff");
    file("C/X.TXT", "same");
    file("D/X.TXT", "a size of its own"); // never opened: gone, yet not counted
    file("A/Y.TXT", "1");
    file("B/Y.TXT", "2");
    file("A/Z.TXT", "zz");
    file("B/Z.TXT", "zz"); // changed after the build: in no set, counted
    file("C/Z.TXT", "zz");
    file("E/V.TXT", "v");
    ASSERT_EQ(configure(), "");
    list({"C:\\A\\X.TXT", "C:\\B\\X.TXT", "C:\\C\\X.TXT", "C:\\D\\X.TXT", "C:\\A\\Y.TXT", "C:\\B\\Y.TXT",
          "C:\\A\\Z.TXT", "C:\\B\\Z.TXT", "C:\\C\\Z.TXT", "C:\\E\\V.TXT"});
    // Done after list(), so the file is still listed. Its 17 bytes match no other X.TXT, which
    // have 4, so nothing needs to open it.
    ASSERT_EQ(unlink(host("D/X.TXT").c_str()), 0);
    // The content and size stay as listed; the new modification time alone gives the change away.
    const timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(utimes(host("B/Z.TXT").c_str(), later), 0);
    for (unsigned threads : {0u, 1u, 3u, 16u}) {
        dosfs::installedFileSystem().setReadAheadThreads(threads);
        const dos::ContentComparison result = compare();
        // Set numbers start again in each group: the X.TXT pair and the Z.TXT pair are both 1, and
        // 0 means no identical partner. V.TXT, alone in its group, still counts as compared.
        EXPECT_EQ(result.sets, (std::vector<uint32_t>{1, 0, 1, 0, 0, 0, 1, 0, 1, 0})) << threads << " threads";
        EXPECT_EQ(result.compared, (std::vector<bool>{true, true, true, true})) << threads << " threads";
        EXPECT_EQ(result.unreadable, 1u) << threads << " threads";
        EXPECT_FALSE(result.stopped);
    }
}

TEST_F(ContentCompare, StoppedByItsCallerKeepsTheGroupsDecided) {
    file("A/P.TXT", "p");
    file("B/P.TXT", "p");
    file("A/HOLDME.TXT", "q");
    file("B/HOLDME.TXT", "q");
    ASSERT_EQ(configure(), "");
    list({"C:\\A\\P.TXT", "C:\\B\\P.TXT", "C:\\A\\HOLDME.TXT", "C:\\B\\HOLDME.TXT"});
    // One worker: P's class first, then HOLDME's, whose first open waits
    // until the caller has said stop.
    dosfs::installedFileSystem().setReadAheadThreads(1);
    // Handshake with the held open: go + ".held" shows that the open is waiting, and making go
    // itself lets it through.
    const std::string go = scratch.path() + "/go";
    setenv("CALLHOOK_HOLD", testsupport::holdSetting("HOLDME.TXT", go).c_str(), 1);
    bool stopSaid = false;
    uint64_t decidedAtStop = 0;
    const dos::ContentComparison result = compare([&](uint64_t decided, uint64_t toRead) {
        EXPECT_EQ(toRead, 4u);
        // Calls return false until the hold is seen, then one returns true to stop. A later call
        // makes the go file, so the worker is released after the stop was said; the false it
        // returns must not take the stop back.
        if (!stopSaid) {
            stopSaid = testsupport::fileExists(go + ".held");
            decidedAtStop = decided;
            return stopSaid;
        }
        if (!testsupport::fileExists(go)) testsupport::writeFile(go, "");
        return false;
    });
    unsetenv("CALLHOOK_HOLD");
    EXPECT_TRUE(result.stopped);
    // Four one-byte files make 4 in all, of which the P.TXT pair's 2 were decided when the stop
    // was said.
    EXPECT_EQ(decidedAtStop, 2u);
    EXPECT_EQ(result.sets, (std::vector<uint32_t>{1, 1, 0, 0}));
    // Tells a group left undecided from one without identical files, since both have 0 in sets.
    EXPECT_EQ(result.compared, (std::vector<bool>{true, false}));
}

TEST_F(ContentCompare, FilesOf4GiBAndMoreArePartedByTheirTrueSizes) {
    // Both listed at the largest 32-bit size, alike in their first 4 GiB.
    file("A/BIG.DAT", "");
    file("B/BIG.DAT", "");
    ASSERT_EQ(truncate(host("A/BIG.DAT").c_str(), (off_t{1} << 32) + 1), 0);
    ASSERT_EQ(truncate(host("B/BIG.DAT").c_str(), (off_t{1} << 32) + 2), 0);
    ASSERT_EQ(configure(), "");
    list({"C:\\A\\BIG.DAT", "C:\\B\\BIG.DAT"});
    // Sizes 2^32 + 1 and 2^32 + 2 are both capped at 0xFFFFFFFF, so the listed sizes can't part
    // them.
    ASSERT_EQ(files_[0].size, 0xFFFFFFFFu);
    // Of sizes of their own, neither is read.
    const dos::ContentComparison result = compare();
    EXPECT_EQ(result.sets, (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(result.unreadable, 0u);
}
