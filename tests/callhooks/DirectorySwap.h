#pragma once
// A directory swapped for a link to somewhere else and back, as another
// process would do it: the directory parked beside itself, the link renamed
// into its place, and the other way round. Shared by the call hooks, which
// swap, and the tests, which put the directory back at the end.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace callhooks {

struct DirectorySwap {
    std::string directory, target;

    std::string link() const { return directory + ".link"; }
    std::string parked() const { return directory + ".parked"; }

    // The directory's name leads to the link's target.
    bool toLink() const {
        struct stat info;
        if (::lstat(link().c_str(), &info) != 0 && ::symlink(target.c_str(), link().c_str()) != 0) return false;
        if (std::rename(directory.c_str(), parked().c_str()) != 0) return false;
        return std::rename(link().c_str(), directory.c_str()) == 0;
    }
    // The directory is itself again; the link is left beside it.
    bool toDirectory() const {
        struct stat info;
        if (::lstat(parked().c_str(), &info) != 0) return true;
        if (std::rename(directory.c_str(), link().c_str()) != 0) return false;
        return std::rename(parked().c_str(), directory.c_str()) == 0;
    }
};

} // namespace callhooks
