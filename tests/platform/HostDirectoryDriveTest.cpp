// A drive on a host directory holds the paths below its root, and no path
// that only starts with the same letters; the host root "/" holds all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/HostDirectoryDrive.h"

namespace {

TEST(HostDirectoryDrive, HoldsThePathsBelowItsRootByTheirNames) {
    const struct {
        const char* root;
        const char* path;
        bool held;
        std::vector<std::string> names;
    } cases[] = {
        {"/srv/data", "/srv/data", true, {}},
        {"/srv/data", "/srv/data/a/b.txt", true, {"a", "b.txt"}},
        {"/srv/data", "/srv/database", false, {}},
        {"/srv/data", "/srv", false, {}},
        {"/", "/", true, {}},
        {"/", "/usr/share", true, {"usr", "share"}},
        {"/", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " holding " + c.path);
        const dosfs::HostDirectoryDrive drive(c.root);
        EXPECT_EQ(drive.holds(c.path), c.held);
        if (c.held) {
            EXPECT_EQ(drive.namesBelowRoot(c.path), c.names);
        }
    }
}

} // namespace
