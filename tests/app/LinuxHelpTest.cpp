// The part of --help that says where this run's files are.
#include <gtest/gtest.h>

#include <string>

#include "app/LinuxHelp.h"

using namespace app;

// The four combinations of the two files being there: the current directory's wins, and the other
// counts as read only when that one is missing.
TEST(LinuxHelp, SaysWhichSettingsFileIsRead) {
    struct Case {
        bool here, beside;
        const char* hereLine;
        const char* besideLine;
    };
    const Case cases[] = {
        {false, false, "  /w/TWINHUNT.INI (not there)\n", "  /h/TWINHUNT.INI (not there)\n"},
        {true, false, "  /w/TWINHUNT.INI (read)\n", "  /h/TWINHUNT.INI (not there)\n"},
        {false, true, "  /w/TWINHUNT.INI (not there)\n", "  /h/TWINHUNT.INI (read)\n"},
        {true, true, "  /w/TWINHUNT.INI (read)\n", "  /h/TWINHUNT.INI (not read: the one above is)\n"},
    };
    for (const Case& c : cases) {
        HelpPlaces places;
        places.settingsHere = "/w/TWINHUNT.INI";
        places.settingsBeside = "/h/TWINHUNT.INI";
        // The flags alone decide the wording, so neither path has to exist on disk.
        places.settingsHereFound = c.here;
        places.settingsBesideFound = c.beside;
        places.programDirectory = "/h";
        const std::string text = linuxHelpText(places);
        const size_t here = text.find(c.hereLine);
        // Stops here because npos would make the sum below meaningless. With "(read)" the first
        // line is 25 characters long, so found at 100 it puts the second at 125.
        ASSERT_NE(here, std::string::npos) << text;
        // The current directory's first, the program directory's on the next line.
        EXPECT_EQ(text.find(c.besideLine), here + std::string(c.hereLine).size()) << text;
        EXPECT_NE(text.find("Files of the program, in /h\n"), std::string::npos) << text;
    }
}

// Control characters in a directory's name come out as visible escapes, so a name can't split a
// line or send the terminal a sequence.
TEST(LinuxHelp, PathsStayOnTheirLines) {
    HelpPlaces places;
    // The hex escape ends at "[", which is no hex digit. The found flags stay at their defaults,
    // hence "(not there)" below.
    places.settingsHere = "/w/odd\nname\x1b[2J/TWINHUNT.INI";
    places.settingsBeside = "/h/TWINHUNT.INI";
    places.programDirectory = "/h\tome";
    const std::string text = linuxHelpText(places);
    EXPECT_NE(text.find("  /w/odd\\nname\\x1B[2J/TWINHUNT.INI (not there)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Files of the program, in /h\\tome\n"), std::string::npos) << text;
    // Searches the whole text, since a raw copy could stand beside the escaped one.
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\t'), std::string::npos);
}
