#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/PseudoDeviceCache.h"
#include "support/TestSupport.h"

using dosfs::PseudoDeviceCache;

TEST(DosPseudoDeviceCache, AnswersPerDeviceWhicheverWayItIsAsked) {
    struct stat proc;
    if (stat("/proc/self", &proc) != 0) GTEST_SKIP() << "no /proc";
    testsupport::TempDir scratch;
    struct Case {
        std::string path;
        bool pseudo;
    };
    const std::vector<Case> cases = {{"/proc", true}, {scratch.path(), false}, {"/proc/self/fd", true}};
    PseudoDeviceCache cache;
    for (const auto& c : cases) {
        struct stat info;
        ASSERT_EQ(stat(c.path.c_str(), &info), 0) << c.path;
        int fd = open(c.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << c.path;
        EXPECT_EQ(cache.isPseudo(info.st_dev, fd), std::optional<bool>(c.pseudo)) << c.path;
        close(fd);
        EXPECT_EQ(PseudoDeviceCache().isPseudo(info.st_dev, c.path), c.pseudo) << c.path;
    }
    // A device once asked is not asked again: the answer is the device's,
    // whatever directory comes with the question.
    struct stat scratchInfo;
    ASSERT_EQ(stat(scratch.path().c_str(), &scratchInfo), 0);
    int procFd = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(procFd, 0);
    EXPECT_EQ(cache.isPseudo(scratchInfo.st_dev, procFd), std::optional<bool>(false));
    close(procFd);
    // Unknown devices that can't be asked: no answer through a descriptor, not pseudo through a path.
    EXPECT_EQ(PseudoDeviceCache().isPseudo(0, -1), std::nullopt);
    EXPECT_FALSE(PseudoDeviceCache().isPseudo(0, scratch / "missing"));
}
