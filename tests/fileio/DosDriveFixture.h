#pragma once
// A scratch drive C: for tests that go through the DOS file services: the
// drive's root is a fresh host directory, the current directory is C:\WORK
// and the program's own directory is C:\HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/FileSystemSetup.h"
#include "support/TestSupport.h"

class DosDriveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        oldDirectory_ = buffer;
        testsupport::makeDirectories(drive_ / "WORK");
        testsupport::makeDirectories(drive_ / "HOME");
        ASSERT_EQ(chdir((drive_ / "WORK").c_str()), 0);
        setenv("TWINHUNT_DRIVES", ("C=" + drive_.path()).c_str(), 1);
        setenv("TWINHUNT_HOME", (drive_ / "HOME").c_str(), 1);
        unsetenv("TWINHUNT_TRASH");
        ASSERT_EQ(dosfs::configureFromEnvironment(drive_ / "HOME/twinhunt"), "");
        programPath_ = dosfs::programPath();
    }

    void TearDown() override { ASSERT_EQ(chdir(oldDirectory_.c_str()), 0); }

    // The host path of a path relative to the drive's root, written with '/'.
    std::string host(const std::string& relative) const { return drive_ / relative; }
    // The DOS path of the program in C:\HOME, as argument zero gives it.
    const char* programPath() const { return programPath_.c_str(); }

private:
    testsupport::TempDir drive_;
    std::string oldDirectory_;
    std::string programPath_;
};
