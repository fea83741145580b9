// Running another program: the screen saved and given back around it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ScreenFixture.h"
#include "platform/LargeMemory.h"
#include "platform/memory/LargeMemoryTestSeam.h"
#include "screen/Screen.h"
#include "support/ScratchDrive.h"
#include "support/TestSupport.h"

using namespace screen;

namespace screentest {
namespace {

// The DOS path of a path relative to the scratch drive's root.
std::string dosPath(const std::string& relative) {
    std::string path = "C:\\" + relative;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

class RunProgramTest : public ScreenTest, protected testsupport::ScratchDrive {
protected:
    void SetUp() override {
        ASSERT_EQ(configure(), "");
        // The stand-in notes its arguments and says on standard output that it ran.
        testsupport::writeFile(standIn, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + marker + "'\nprintf RAN\n");
        chmod(standIn.c_str(), 0755);
        setenv("SHELL", standIn.c_str(), 1);

        start("vga", 25);
        owner->setup(TallTextMode, 0x71, 0x1F);
        paintPattern();
        Screen::hideCursor();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        unsetenv("SHELL");
    }

    // Runs the program with standard output caught; gives that output.
    std::string run(const char* program, const char* const* arguments, const char* message) {
        testing::internal::CaptureStdout();
        owner->runProgram(program, arguments, message);
        return testing::internal::GetCapturedStdout();
    }

    void expectProgramScreenBack(const std::vector<uint16_t>& before) {
        EXPECT_EQ(textBufferCells(), before);
        ScreenState now;
        captureState(now);
        EXPECT_EQ(now.mode, TallTextMode);
        EXPECT_EQ(now.rows, 50);
        EXPECT_EQ(biosCursor().shape, 0x2000);
    }

    std::string standIn = host("standin");
    std::string marker = host("ran.txt");
};

TEST_F(RunProgramTest, AViewerRunsOverTheProgramScreenWithItsArgument) {
    file("file.txt");
    const std::string program = dosPath("standin");
    const std::string file = dosPath("file.txt");
    const char* const arguments[] = {program.c_str(), file.c_str(), nullptr};
    const auto before = textBufferCells();
    EXPECT_EQ(run(program.c_str(), arguments, nullptr), "RAN");
    EXPECT_EQ(testsupport::readFile(marker), host("file.txt") + "\n");
    expectProgramScreenBack(before);
}

TEST_F(RunProgramTest, TheCommandInterpreterGetsTheMessageFirstAndTheProgramModeComesBack) {
    struct Case {
        const char* program;
        const char* message;
        std::string output;
    };
    const Case cases[] = {
        // The interpreter starts on a line of its own.
        {"COMMAND.COM", "To return to TWINHUNT, type 'exit'.", "To return to TWINHUNT, type 'exit'.\nRAN"},
        {"C:\\DOS\\COMMAND.COM", nullptr, "\nRAN"},
        // The interpreter the platform runs is the one the screen gives the user's mode.
        {"/bin/Command.Com", nullptr, "\nRAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::remove(marker.c_str());
        const auto before = textBufferCells();
        EXPECT_EQ(run(c.program, nullptr, c.message), c.output);
        EXPECT_TRUE(testsupport::fileExists(marker));
        expectProgramScreenBack(before);
    }
}

TEST_F(RunProgramTest, NothingRunsWithoutMemoryForTheScreenCopyAndAMissingProgramChangesNothing) {
    const std::string program = dosPath("standin");
    const auto before = textBufferCells();
    memory::failNextAllocation();
    EXPECT_EQ(run(program.c_str(), nullptr, "message"), "");
    EXPECT_FALSE(testsupport::fileExists(marker));
    expectProgramScreenBack(before);

    EXPECT_EQ(run(dosPath("nothere").c_str(), nullptr, nullptr), "");
    expectProgramScreenBack(before);
}

} // namespace
} // namespace screentest
