// TWINHUNT_ADAPTER, TWINHUNT_ROWS and the complaints about malformed settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Console.h"
#include "platform/console/DisplaySettings.h"
#include "support/TestSupport.h"

using console::DisplaySettings;
using video::AdapterKind;

// An unset variable and an empty one both give the default, vga with 25 rows, and adapter names
// match in either case.
TEST(ConsoleSettings, AdaptersAndTheRowsTheyShow) {
    struct Case {
        const char* adapter;
        const char* rows;
        AdapterKind kind;
        int expectedRows;
    };
    const Case cases[] = {
        {nullptr, nullptr, AdapterKind::Vga, 25}, {"", "", AdapterKind::Vga, 25},
        {"vga", "28", AdapterKind::Vga, 28},      {"VGA", "43", AdapterKind::Vga, 43},
        {"vga", "50", AdapterKind::Vga, 50},      {"ega", "43", AdapterKind::Ega, 43},
        {"ega", "25", AdapterKind::Ega, 25},      {"cga", "25", AdapterKind::Cga, 25},
        {"mda", nullptr, AdapterKind::Mda, 25},   {nullptr, "50", AdapterKind::Vga, 50},
    };
    for (const Case& c : cases) {
        DisplaySettings settings;
        // The result is the complaint, so an empty string means that the settings were accepted.
        EXPECT_EQ(console::parseDisplaySettings(c.adapter, c.rows, settings), "");
        EXPECT_EQ(settings.adapter, c.kind);
        EXPECT_EQ(settings.rows, c.expectedRows);
    }
}

TEST(ConsoleSettings, MalformedValuesAreNamed) {
    struct Case {
        const char* adapter;
        const char* rows;
        const char* complaint;
    };
    // A value that isn't a plain number is quoted as typed, while a number the adapter can't show
    // is named together with the counts it can. 99999999999 doesn't fit 32 bits and counts as no
    // number. The space in 'vga ' isn't trimmed.
    const Case cases[] = {
        {"hercules", nullptr, "TWINHUNT_ADAPTER: unknown adapter 'hercules' (vga, ega, cga or mda)"},
        {"vga ", nullptr, "TWINHUNT_ADAPTER: unknown adapter 'vga ' (vga, ega, cga or mda)"},
        {"vga", "51", "TWINHUNT_ROWS: 51 rows can't be shown on vga (25, 28, 43 or 50)"},
        {"ega", "50", "TWINHUNT_ROWS: 50 rows can't be shown on ega (25 or 43)"},
        {"cga", "43", "TWINHUNT_ROWS: 43 rows can't be shown on cga (25)"},
        {"mda", "28", "TWINHUNT_ROWS: 28 rows can't be shown on mda (25)"},
        {"vga", "2x", "TWINHUNT_ROWS: '2x' is not a row count"},
        {"vga", "-25", "TWINHUNT_ROWS: '-25' is not a row count"},
        {"vga", "99999999999", "TWINHUNT_ROWS: '99999999999' is not a row count"},
    };
    for (const Case& c : cases) {
        DisplaySettings settings;
        EXPECT_EQ(console::parseDisplaySettings(c.adapter, c.rows, settings), c.complaint);
    }
}

TEST(ConsoleSettings, ConfigureNamesTheVariableAndWritesNothing) {
    testsupport::TempDir dir;
    const std::string screenFile = dir / "screen.txt";
    struct Case {
        const char* variable;
        const char* value;
    };
    const Case cases[] = {
        {"TWINHUNT_ADAPTER", "tandy"}, {"TWINHUNT_ROWS", "30"}, {"TWINHUNT_KEYS", "Esc Escape"}};
    // Each round starts from settings that are valid, then spoils one, so the complaint can only
    // be about that variable.
    for (const Case& c : cases) {
        unsetenv("TWINHUNT_ADAPTER");
        unsetenv("TWINHUNT_ROWS");
        setenv("TWINHUNT_KEYS", "Esc", 1);
        setenv("TWINHUNT_SCREEN", screenFile.c_str(), 1);
        // Has to come after the defaults: for TWINHUNT_KEYS it replaces the valid "Esc" set above.
        setenv(c.variable, c.value, 1);
        std::string complaint = console::configureFromEnvironment();
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(complaint.rfind(std::string(c.variable) + ": ", 0), 0u) << complaint;
        EXPECT_EQ(complaint.find('\n'), std::string::npos);
        // Holds for the bad key script too: the screen file may be created only once the other
        // settings have passed.
        EXPECT_FALSE(testsupport::fileExists(screenFile)) << c.variable;
    }
    // The directory doesn't exist, so the file can't be created. The keys are set again below
    // because the last round left them malformed.
    setenv("TWINHUNT_SCREEN", (dir / "missing/screen.txt").c_str(), 1);
    unsetenv("TWINHUNT_ROWS");
    unsetenv("TWINHUNT_ADAPTER");
    setenv("TWINHUNT_KEYS", "Esc", 1);
    EXPECT_EQ(console::configureFromEnvironment().rfind("TWINHUNT_SCREEN: ", 0), 0u);
    // The environment belongs to the whole process, so what stays set would reach later tests.
    unsetenv("TWINHUNT_SCREEN");
    unsetenv("TWINHUNT_KEYS");
}
