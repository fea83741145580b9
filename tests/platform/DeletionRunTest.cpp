// A run of deletions walks to a directory once for the files of it that
// follow one another, whichever way their paths spell it, and keeps nothing
// outside a run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/dos/DeletionRun.h"

namespace {

// A directory handle standing for each walk, so that what is kept shows.
dosfs::OpenDirectory walked() {
    return dosfs::OpenDirectory{{2, {}}, std::make_shared<const dosfs::HostHandle>(::open("/", O_RDONLY | O_DIRECTORY))};
}

TEST(DeletionRun, TheDirectoryOfTheFileBeforeServesTheSameDirectoryOnly) {
    const struct {
        const char* before;
        const char* path;
        bool kept;
    } cases[] = {
        {"C:\\A\\B\\X.TXT", "C:\\A\\B\\Y.TXT", true},
        {"C:\\A\\B\\X.TXT", "c:/a/b/y.txt", true},   // another spelling of the same path
        {"C:\\A\\B\\X.TXT", "C:\\A\\X.TXT", false},  // the parent
        {"C:\\A\\B\\X.TXT", "C:\\A\\B\\C\\X.TXT", false},
        {"C:\\A\\B\\X.TXT", "D:\\A\\B\\X.TXT", false}, // another drive
        {"C:\\A\\X.TXT", "C:A\\X.TXT", false},         // relative to the working directory
        {"A\\X.TXT", "C:A\\X.TXT", false},             // of the current drive, whichever it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.path);
        dosfs::DeletionRun run;
        int walks = 0;
        auto walkTo = [&](dosfs::OpenDirectory& directory) {
            ++walks;
            directory = walked();
            return true;
        };
        run.begin();
        dosfs::OpenDirectory first, second;
        ASSERT_TRUE(run.directory(dosfs::parseDosPath(c.before), first, walkTo));
        ASSERT_TRUE(run.directory(dosfs::parseDosPath(c.path), second, walkTo));
        EXPECT_EQ(walks, c.kept ? 1 : 2);
        EXPECT_EQ(first.handle == second.handle, c.kept);
        run.end();
        // After the run, and outside any, each deletion walks.
        ASSERT_TRUE(run.directory(dosfs::parseDosPath(c.before), first, walkTo));
        ASSERT_TRUE(run.directory(dosfs::parseDosPath(c.before), second, walkTo));
        EXPECT_NE(first.handle, second.handle);
    }
}

TEST(DeletionRun, AListingServesTheRunInItsDirectoryUnlessFreshIsAsked) {
    dosfs::DeletionRun run;
    int reads = 0;
    auto read = [&] {
        ++reads;
        return std::shared_ptr<const dosfs::DirectoryListing>();
    };
    const dosfs::OpenDirectory one = walked(), other = walked();
    run.listing(one, false, read); // outside a run: read, not kept
    run.listing(one, false, read);
    EXPECT_EQ(reads, 2);
    run.begin();
    auto kept = std::make_shared<const dosfs::DirectoryListing>();
    EXPECT_EQ(run.listing(one, false, [&] { ++reads; return kept; }), kept);
    EXPECT_EQ(run.listing(one, false, read), kept);
    EXPECT_EQ(reads, 3);
    run.listing(other, false, read); // another directory
    run.listing(other, true, read);  // fresh
    EXPECT_EQ(reads, 5);
    run.end();
    run.listing(one, false, read);
    EXPECT_EQ(reads, 6);
}

} // namespace
