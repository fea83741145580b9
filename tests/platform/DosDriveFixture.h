#pragma once
// A drive C: of its own for the DOS file-system tests (the program's
// directory is C:\HOME; each test configures the platform when its settings
// are in place), and readers of what a search finds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/DosServices.h"
#include "platform/FileSystemSetup.h"
#include "support/ScratchDrive.h"

namespace dostest {

struct Found {
    std::string name;
    uint8_t attribute;
    bool operator==(const Found&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.name << "/" << std::hex << int(found.attribute) << std::dec;
}

class DosDrive : public ::testing::Test, protected testsupport::ScratchDrive {
protected:
    static std::vector<Found> find(const std::string& pattern, uint8_t mask) {
        std::vector<Found> found;
        dos::DirectorySearch search;
        for (int status = dos::findFirst(pattern.c_str(), mask, search); status == 0; status = dos::findNext(search))
            found.push_back(Found{search.name(), search.attribute()});
        return found;
    }
    static std::string shortNameOf(const std::string& pattern) {
        auto found = find(pattern, 0x37);
        return found.size() == 1 ? found[0].name : "(" + std::to_string(found.size()) + " found)";
    }
};

// A drive whose home trash (under XDG_DATA_HOME) lies in the scratch
// directory, on the drive's file system; the variable is put back afterwards.
class DosDriveWithHomeTrash : public DosDrive {
protected:
    std::string trash() const { return scratch.path() + "/data/Trash"; }

    void SetUp() override {
        savedData_ = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        setenv("XDG_DATA_HOME", (scratch.path() + "/data").c_str(), 1);
    }
    void TearDown() override {
        if (savedData_.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
    }

private:
    std::string savedData_;
};

} // namespace dostest
