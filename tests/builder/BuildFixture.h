#pragma once
// In-process builds on a drive C: of their own: the platform mapped to a
// scratch directory, a headless screen with the Path and Status windows of
// the tall main-screen layout, and the expected table bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "builder/BuildOutcome.h"
#include "screen/Screen.h"
#include "screen/TextWindow.h"
#include "support/ScratchDrive.h"

using namespace builder;

using namespace screen;

namespace buildtest {

// The program's directory lies off the drive, so that a search of C:\ never
// meets the tables.
class BuildFixture : public ::testing::Test, protected testsupport::ScratchDrive {
protected:
    BuildFixture() : ScratchDrive(Home::OffTheDrive) {}
    ~BuildFixture() override;

    // Sets the platform up with keys as the keyboard, and puts up the
    // screen with its two windows.
    void start(const std::string& keys = "Esc");

    struct Outcome {
        BuildOutcome result;
        uint32_t foundCount;
        std::vector<std::string> searched;
        std::vector<std::string> missing;
    };
    // One DupeScanner, one buildTables; maxFiles 0: the default limit.
    Outcome build(const std::vector<std::string>& arguments, const std::string& setting = "", uint32_t maxFiles = 0);

    // The non-blank lines of the Status window, top to bottom.
    std::vector<std::string> statusLines() const;
    std::string pathWindowText() const;
    std::string statusTitle() const { return statusWindow_->title(); }
    TextWindow* statusWindow() const { return statusWindow_.get(); }
    TextWindow* pathWindow() const { return pathWindow_.get(); }
    std::string pathTitle() const { return pathWindow_->title(); }

    std::string table(const char* name) const { return testsupport::readFile(home() + "/" + name); }
    bool homeHas(const char* name) const { return testsupport::fileExists(home() + "/" + name); }
    bool tempFilesGone() const {
        return !homeHas("DUPES_IDX.TMP") && !homeHas("DUPES_DAT.TMP") && !homeHas("DUPES_INO.TMP");
    }
    // Puts a recognisable pair of old tables beside the program.
    void writeOldTables();
    static const std::string OldIndex;
    static const std::string OldData;

private:
    std::string innerText(const TextWindow& window, int row) const;

    std::unique_ptr<Screen> owner_;
    std::unique_ptr<TextWindow> pathWindow_;
    std::unique_ptr<TextWindow> statusWindow_;
};

// Expected records, little-endian.
std::string indexRecord(const std::string& name, uint32_t infoOffset, uint8_t flag = 0);
std::string infoRecord(uint16_t time, uint16_t date, uint32_t size, uint32_t pathOffset);
std::string pathRecord(const std::string& directory);
constexpr uint16_t packedDate(int year, int month, int day) {
    return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
constexpr uint16_t packedTime(int hour, int minute, int second) {
    return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}
// The names of an index table's records, in order.
std::vector<std::string> indexNames(const std::string& index);

} // namespace buildtest
