/*
 * Checks which directory listings a cache keeps, using real files in a scratch directory. Each
 * test reads listings through one small cache and tells a kept listing from a newly read one by
 * comparing the pointers returned. The limit counts entries, not directories, so the order of the
 * reads decides what is still held.
 */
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
    // At most the three entries of a may be left here; the four of c would break this bound.
    EXPECT_LE(cache.entriesHeld(), 3u);
    EXPECT_EQ(cache.get(scratch / "missing", none), nullptr);
}

TEST(DosListingCache, DirectoriesAboveTheOneReadLastStay) {
    testsupport::TempDir scratch;
    for (const char* name : {"top/1", "top/2", "top/3", "top/sub/1", "top/sub/2", "top/sub/3", "other/1"}) {
        std::string path = scratch / name;
        testsupport::makeDirectories(path.substr(0, path.find_last_of('/')));
        testsupport::writeFile(path, name);
    }
    ListingCache cache(4);
    ReservedDirectories none;
    auto top = cache.get(scratch / "top", none);
    ASSERT_TRUE(top);
    // Past the limit, but a walk comes back to top from its subdirectory.
    auto sub = cache.get(scratch / "top/sub", none);
    EXPECT_EQ(cache.get(scratch / "top", none), top);
    // top has four entries, since sub counts as one of them, and sub adds three of its own.
    EXPECT_EQ(cache.entriesHeld(), 7u);
    // Above other lies neither: both go, the least recently used first.
    cache.get(scratch / "other", none);
    // With other's entry 8 are held. sub was used before top and goes first, but the 5 left still
    // exceed 4, so top follows.
    EXPECT_EQ(cache.entriesHeld(), 1u);
    EXPECT_NE(cache.get(scratch / "top/sub", none), sub);
}
