#include <gtest/gtest.h>

#include "platform/dos/ListingCache.h"
#include "support/TestSupport.h"

using dosfs::ListingCache;
using dosfs::ReservedDirectories;

TEST(DosListingCache, BoundedByEntriesAndReadAgainOnRequest) {
    testsupport::TempDir scratch;
    for (const char* directory : {"a", "b", "c"})
        for (const char* name : {"1", "2", "3"}) {
            testsupport::makeDirectories(scratch / directory);
            testsupport::writeFile(scratch / (std::string(directory) + "/" + name), name);
        }
    ListingCache cache(5);
    ReservedDirectories none;
    auto a = cache.get(scratch / "a", none);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->entries().size(), 3u);
    EXPECT_EQ(cache.get(scratch / "a", none), a); // kept
    cache.get(scratch / "b", none);
    cache.get(scratch / "c", none);
    EXPECT_LE(cache.entriesHeld(), 5u);
    EXPECT_NE(cache.get(scratch / "a", none), a); // went, read again

    testsupport::writeFile(scratch / "c/4", "4");
    EXPECT_EQ(cache.get(scratch / "c", none, true)->entries().size(), 4u);
    cache.forget(scratch / "c");
    EXPECT_LE(cache.entriesHeld(), 3u);
    EXPECT_EQ(cache.get(scratch / "missing", none), nullptr);
}
