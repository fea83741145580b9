// Where the program keeps its tables when TWINHUNT_HOME is not set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/DosDriveFixture.h"
#include "platform/dos/ShortName.h"

using testsupport::fileExists;

namespace {

class DefaultHome : public dostest::DosDrive {
protected:
    DefaultHome() {
        unsetenv("TWINHUNT_HOME");
        setenv("TWINHUNT_DRIVES", ("C=" + drive()).c_str(), 1);
        setenv("HOME", host("USER").c_str(), 1);
        directory("USER");
    }
    ~DefaultHome() override {
        restore("HOME", savedHome_);
        restore("XDG_DATA_HOME", savedData_);
    }
    // The program in ~/.local/share/twinhunt, as DOS names it.
    static std::string userData() {
        return "C:\\USER\\" + dosfs::shortNameOf(".local") + "\\SHARE\\TWINHUNT\\TWINHUNT.EXE";
    }
    // The DOS path of the program whose executable lies in a directory of the drive.
    std::string programIn(const std::string& relative) {
        directory(relative);
        const std::string complaint = dosfs::configureFromEnvironment(host(relative + "/twinhunt"));
        return complaint.empty() ? dosfs::programPath() : complaint;
    }

private:
    static std::string saved(const char* name) { return std::getenv(name) ? std::getenv(name) : ""; }
    static void restore(const char* name, const std::string& value) {
        if (value.empty()) unsetenv(name);
        else setenv(name, value.c_str(), 1);
    }
    std::string savedHome_ = saved("HOME");
    std::string savedData_ = saved("XDG_DATA_HOME");
};

TEST_F(DefaultHome, BesideTheExecutableUnlessItIsAnInstalledBin) {
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(programIn("TOOLS"), "C:\\TOOLS\\TWINHUNT.EXE");
    EXPECT_EQ(programIn("bin"), userData());
    EXPECT_TRUE(fileExists(host("USER/.local/share/twinhunt")));
    EXPECT_EQ(programIn("OPT/bin"), userData());
    // Only a directory called bin is one.
    EXPECT_EQ(programIn("OPT/sbin"), "C:\\OPT\\SBIN\\TWINHUNT.EXE");
    EXPECT_EQ(programIn("OPT/bin.old"), "C:\\OPT\\BIN.OLD\\TWINHUNT.EXE");
}

TEST_F(DefaultHome, DataHomeOfTheSettingWhenItIsAbsolute) {
    setenv("XDG_DATA_HOME", host("DATA").c_str(), 1);
    EXPECT_EQ(programIn("PREFIX/bin"), "C:\\DATA\\TWINHUNT\\TWINHUNT.EXE");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(programIn("PREFIX/bin"), userData());
}

} // namespace
