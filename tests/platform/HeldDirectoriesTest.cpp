// The listing a walk holds serves the searches it is meant for, and only
// while its directory is unchanged: the one read ahead the directory's first
// two searches (checked at the first, after it was read), one read by a
// search the search right after it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/dos/HeldDirectories.h"
#include "platform/dos/PseudoDeviceCache.h"
#include "support/TestSupport.h"

namespace {

TEST(HeldDirectories, AHeldListingServesTheSearchesItIsMeantForWhileItsDirectoryIsUnchanged) {
    const struct {
        const char* name;
        bool readAhead;       // held from a read-ahead, else read by a search
        bool changedBefore;   // the directory's times moved before the searches
        bool otherTopBetween; // a search elsewhere in between
        bool changedAfterFirst; // the times moved after the first search that follows
        int served;           // of the searches that follow, how many take the held listing
    } cases[] = {
        {"read by a search", false, false, false, false, 1},
        {"read ahead", true, false, false, false, 2},
        {"changed since", false, true, false, false, 0},
        {"read ahead, changed since", true, true, false, false, 0},
        {"another directory searched between", false, false, true, false, 0},
        {"read ahead, changed after its check", true, false, false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir scratch;
        ASSERT_EQ(::mkdir((scratch.path() + "/d").c_str(), 0755), 0);
        dosfs::ReservedDirectories reserved;
        dosfs::PseudoDeviceCache devices;
        dosfs::OpenDirectory root{{2, {}}, std::make_shared<const dosfs::HostHandle>(
                                               ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY))};
        dosfs::OpenDirectory directory{{2, {{"d", "D"}}}, std::make_shared<const dosfs::HostHandle>(::open(
                                                              (scratch.path() + "/d").c_str(), O_RDONLY | O_DIRECTORY))};
        auto listing = dosfs::DirectoryListing::read(*directory.handle, scratch.path() + "/d", reserved, devices);
        ASSERT_NE(listing, nullptr);
        dosfs::HeldDirectories held;
        std::vector<dosfs::WalkLevel> levels{{{}, root.handle, nullptr}, {{"d", "D"}, directory.handle, nullptr}};
        if (c.readAhead) {
            levels.back().listing = listing;
            levels.back().readAhead = true;
        }
        held.keep(2, std::move(levels), nullptr);
        if (!c.readAhead) {
            EXPECT_EQ(held.listingFor(directory, nullptr), nullptr); // nothing yet: read it
            held.listed(listing);
        }
        // Set, not made by a change: one in the same tick of the system's clock would keep them.
        auto change = [&] {
            const timespec times[2] = {{2000000000, 0}, {2000000000, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (scratch.path() + "/d").c_str(), times, 0), 0);
        };
        if (c.changedBefore) change();
        if (c.otherTopBetween) {
            std::vector<dosfs::WalkLevel> up = held.take(2);
            up.pop_back();
            held.keep(2, std::move(up), directory.handle);
            EXPECT_EQ(held.listingFor(root, nullptr), nullptr);
            std::vector<dosfs::WalkLevel> down = held.take(2);
            down.push_back({{"d", "D"}, directory.handle, listing});
            held.keep(2, std::move(down), root.handle);
        }
        int served = 0;
        for (int search = 0; search < 3; ++search) {
            served += held.listingFor(directory, nullptr) == listing;
            if (search == 0 && c.changedAfterFirst) change();
        }
        EXPECT_EQ(served, c.served);
        EXPECT_EQ(held.take(3).size(), 0u); // another drive takes nothing
        held.forget();
        EXPECT_EQ(held.take(2).size(), 0u);
    }
}

} // namespace
