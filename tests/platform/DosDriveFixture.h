#pragma once
// A drive C: of its own for the DOS file-system tests: C: is a scratch
// directory, the program's directory is C:\HOME, and the platform settings
// are set in this process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/DosServices.h"
#include "platform/FileSystemSetup.h"
#include "support/TestSupport.h"

namespace dostest {

struct Found {
    std::string name;
    uint8_t attribute;
    bool operator==(const Found&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.name << "/" << std::hex << int(found.attribute) << std::dec;
}

class DosDrive : public ::testing::Test {
protected:
    testsupport::TempDir scratch;
    std::string startDirectory;

    std::string drive() const { return scratch.path() + "/c"; }
    std::string host(const std::string& relative) const { return drive() + "/" + relative; }
    void file(const std::string& relative, const std::string& contents = "x") {
        std::string path = host(relative);
        testsupport::makeDirectories(path.substr(0, path.find_last_of('/')));
        testsupport::writeFile(path, contents);
    }

    void SetUp() override {
        char buffer[4096];
        startDirectory = getcwd(buffer, sizeof buffer) ? buffer : "/";
        testsupport::makeDirectories(host("HOME"));
        for (const char* name : {"TWINHUNT_DRIVES", "TWINHUNT_HOME", "TWINHUNT_TRASH"}) unsetenv(name);
        setenv("TWINHUNT_DRIVES", ("C=" + drive()).c_str(), 1);
        setenv("TWINHUNT_HOME", host("HOME").c_str(), 1);
    }
    void TearDown() override {
        if (chdir(startDirectory.c_str()) != 0) ADD_FAILURE() << "chdir back";
        for (const char* name : {"TWINHUNT_DRIVES", "TWINHUNT_HOME", "TWINHUNT_TRASH"}) unsetenv(name);
    }
    // The settings as they are now, from a program lying in C:\HOME.
    std::string configure() { return dosfs::configureFromEnvironment(host("HOME/twinhunt")); }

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

} // namespace dostest
