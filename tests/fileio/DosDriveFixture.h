#pragma once
// A scratch drive C: for tests that go through the DOS file services: the
// current directory is C:\WORK and the program's own directory is C:\HOME.
#include <gtest/gtest.h>

#include "support/ScratchDrive.h"

class DosDriveFixture : public ::testing::Test, protected testsupport::ScratchDrive {
protected:
    void SetUp() override {
        directory("WORK");
        enter("WORK");
        ASSERT_EQ(configure(), "");
    }
};
