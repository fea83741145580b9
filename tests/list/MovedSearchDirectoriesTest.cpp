// Which rows lie below a search directory: on whole path parts, in any
// letter case.
#include <gtest/gtest.h>

#include "list/MovedSearchDirectories.h"

using namespace list;

TEST(MovedSearchDirectories, LiesAtOrBelow) {
    struct Case {
        const char* directory;
        const char* top;
        bool below;
    };
    const Case cases[] = {
        {"C:\\TREE\\", "C:\\TREE", true},       {"C:\\TREE\\A\\B\\", "C:\\TREE", true},
        {"C:\\tree\\a\\", "C:\\TREE", true},     {"C:\\TREEX\\", "C:\\TREE", false},
        {"C:\\TRE\\", "C:\\TREE", false},        {"C:\\ANY\\", "C:\\", true},
        {"D:\\TREE\\", "C:\\TREE", false},       {"C:\\TREE\\A\\", "C:\\TREE\\", true},
        {"C:\\TREE\\", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(liesAtOrBelow(c.directory, c.top), c.below) << c.directory << " " << c.top;
}
