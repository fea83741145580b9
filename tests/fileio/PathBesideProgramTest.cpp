/*
 * Checks that pathBesideProgram keeps the program path through its last backslash and puts the
 * name behind it.
 */
#include "fileio/PathBesideProgram.h"

#include <gtest/gtest.h>

using namespace fileio;

namespace {

TEST(PathBesideProgram, CutsAfterTheLastBackslash) {
    struct Case {
        const char* programPath;
        const char* name;
        const char* result;
    };
    // Without a backslash nothing is kept, not even a drive: "A:TWINHUNT.EXE" gives the bare name,
    // as an empty or null path does.
    const Case cases[] = {
        {"C:\\TOOLS\\TWINHUNT.EXE", "DUPES.IDX", "C:\\TOOLS\\DUPES.IDX"},
        {"C:\\TWINHUNT.EXE", "DUPES.DAT", "C:\\DUPES.DAT"},
        {"C:\\A\\B\\", "X.INI", "C:\\A\\B\\X.INI"},
        {"TWINHUNT.EXE", "TWINHUNT.INI", "TWINHUNT.INI"},
        {"A:TWINHUNT.EXE", "TWINHUNT.INI", "TWINHUNT.INI"},
        {"", "DUPES.IDX", "DUPES.IDX"},
        {nullptr, "DUPES.IDX", "DUPES.IDX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathBesideProgram(c.programPath, c.name), c.result) << (c.programPath ? c.programPath : "null");
}

} // namespace
