// Turning search directories as users write them into full paths, and the
// check that decides whether one is walked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builder/NormalizePath.h"
#include "builder/SearchPath.h"

using namespace builder;

namespace {

// Current drive C:; A: is in \WORK, C: in \PROJ, D: at its root; the rest
// can't tell.
uint8_t fakeCurrentDrive() { return 2; }
bool fakeCurrentDirectory(uint8_t drive, char* buffer64) {
    const char* text = nullptr;
    switch (drive) {
    case 1: text = "WORK"; break;
    case 3: text = "PROJ"; break;
    case 4: text = ""; break;
    default: return false;
    }
    std::strcpy(buffer64, text);
    return true;
}
bool deepCurrentDirectory(uint8_t, char* buffer64) {
    // 63 characters: the longest a drive reports.
    std::strcpy(buffer64, std::string(63, 'D').c_str());
    return true;
}

const DriveQueries fakeDrives{fakeCurrentDrive, fakeCurrentDirectory};

// The destination sits between guard bytes that must survive.
std::string normalized(const std::string& source, const DriveQueries& drives = fakeDrives) {
    char buffer[SearchPathSize + 32];
    std::memset(buffer, 0x5A, sizeof buffer);
    char* destination = buffer + 16;
    char* result = normalizePath(destination, source.c_str(), drives);
    EXPECT_EQ(result, destination);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(buffer[i], 0x5A) << "guard before, " << source;
    for (size_t i = 16 + SearchPathSize; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0x5A) << "guard after, " << source;
    EXPECT_LT(std::strlen(destination), SearchPathSize);
    return destination;
}

} // namespace

TEST(NormalizePath, FormsUsersWrite) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\DOS\\", "C:\\DOS"},          // trailing backslash goes
        {"a:tools", "A:\\WORK\\TOOLS"},    // relative to the drive's directory
        {"C:", "C:\\PROJ\\"},               // the drive's directory
        {"D:", "D:\\"},                     // a drive at its root: no doubled backslash
        {".", "C:\\PROJ"},                  // the current directory
        {"", "C:\\PROJ\\"},                 // an empty item
        {"\\", "C:\\"},                     // root of the current drive
        {"\\TOOLS", "C:\\TOOLS"},           // absolute on the current drive
        {"sub\\dir", "C:\\PROJ\\SUB\\DIR"}, // relative on the current drive
        {"c:\\", "C:\\"},                   // a drive root as given, upper-cased
        {"d:\\games\\doom", "D:\\GAMES\\DOOM"},
        {"E:X", "E:\\X"},                   // drive whose directory can't be had
        {"1:\\X", "1:\\X"},                 // not a drive letter: the check rejects it
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(normalized(source), expected) << source;
}

TEST(NormalizePath, ParentAndCurrentReferences) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\A\\..\\B", "C:\\B"},
        {"C:\\A\\..", "C:"},                  // the walk takes it as the root
        {"C:\\A\\B\\..\\C", "C:\\A\\C"},
        {"C:\\A\\B\\..\\..\\C", "C:\\C"},
        {"..", "C:"},                          // from \PROJ up to the root
        {"..\\..\\Y", "C:\\Y"},                // past the root stays at the root
        {"C:\\..", "C:"},                      // parent of the root
        {"C:\\..\\X", "C:\\X"},
        {"D:..\\..", "D:"},                    // relative, at the root already
        {"C:\\A\\.\\B", "C:\\A\\B"},
        {"C:\\A\\.\\B\\.\\C", "C:\\A\\B\\.\\C"}, // only the first "\." goes
        {"C:\\.", "C:"},
        // Names that merely start with dots are no references.
        {"C:\\A\\..B", "C:\\A\\..B"},
        {"C:\\.PROFILE", "C:\\.PROFILE"},
        {"C:\\A\\...", "C:\\A\\..."},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(normalized(source), expected) << source;
}

TEST(NormalizePath, ResultsPastSixtySevenCharactersAreEmpty) {
    const std::string fits = "C:\\" + std::string(64, 'N');    // 67 characters
    const std::string tooLong = "C:\\" + std::string(65, 'N'); // 68
    EXPECT_EQ(normalized(fits), fits);
    EXPECT_EQ(normalized(tooLong), "");
    EXPECT_FALSE(isUsableSearchDirectory(normalized(tooLong).c_str()));
    // Long on the way, short at the end.
    EXPECT_EQ(normalized("C:\\" + std::string(80, 'N') + "\\.."), "C:");
    // A deep current directory with a relative name on top.
    const DriveQueries deep{fakeCurrentDrive, deepCurrentDirectory};
    EXPECT_EQ(normalized("ABC", deep), "");
    EXPECT_EQ(normalized("..", deep), "C:");
    // Far beyond any buffer.
    EXPECT_EQ(normalized(std::string(1000, 'x')), "");
    EXPECT_EQ(normalized("C:\\" + std::string(1000, 'x')), "");
}

TEST(SearchDirectoryCheck, DriveLetterAndColonOrBackslash) {
    const std::pair<const char*, bool> cases[] = {
        {"C:\\DOS", true}, {"c:", true},    {"Z:\\", true}, {"1:\\X", false}, {"", false},
        {"C", false},      {"CD\\", true},  {"CDE", false}, {":\\", false},   {"\x8E:\\", false},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(isUsableSearchDirectory(path), expected) << path;
}
