#pragma once
// One build of the duplicate tables: the scan of the search directories into
// the temporary files, then loading, sorting, sifting and writing DUPES.IDX
// and DUPES.DAT.
#include <cstdint>

#include "cmdline/ArgumentList.h"
#include "builder/DirectoryWalker.h"
#include "builder/RecordReferences.h"
#include "builder/SearchPath.h"
#include "builder/TableRecords.h"
#include "screen/TextWindow.h"

class DupeScanner : public ArgumentList, public DirectoryWalker {
public:
    // The reference table, end marker included, fits in 65,535 bytes.
    static constexpr uint16_t MaxFiles = 16382;

    DupeScanner(int argc, char** argv, TextWindow* statusWindow, TextWindow* pathWindow);

    // searchDirectories: a modifiable copy of the setting, cut up in place;
    // used only when there are no arguments. 1 when new tables were written.
    // Every failure is a line in the Status window, leaves either the old
    // pair of tables or none, and deletes the temporary files.
    int buildTables(char* searchDirectories);

    void onFileFound(const char* directory, const dos::DirectorySearch& record) override;

    // During the scan the files recorded (the scan ends once it passes
    // MaxFiles); after the sift the adjacent equal-name pairs. 0 after a
    // build only when no file, or no duplicate, was found; every failure
    // that logs its own line leaves it above 0.
    uint16_t foundCount = 0;

private:
    // True when the sort may follow; otherwise the reason is logged.
    bool scan(char* searchDirectories);
    void scanDirectory(const char* directory, bool& stopped);
    int sortAndWrite();
    bool writeTables(uint8_t* records, const RecordReference* table, uint16_t count);
    void failWriting(const DiskFile& file);
    void removeTempFiles();

    DupeTableSet tables_;
    TextWindow* statusWindow_;
    TextWindow* pathWindow_;
    char searchPath_[SearchPathSize] = {};
    char filePattern_[13] = {};
};
