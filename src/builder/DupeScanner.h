#pragma once
// One build of the duplicate tables: the scan of the search directories into
// the temporary files, then loading, sorting, sifting and writing DUPES.IDX
// and DUPES.DAT.
#include <cstdint>
#include <string>
#include <vector>

#include "builder/BuildOutcome.h"
#include "builder/DirectoryWalker.h"
#include "builder/RecordReferences.h"
#include "builder/ScanProgress.h"
#include "builder/SearchPath.h"
#include "cmdline/ArgumentList.h"
#include "config/MaxFilesValue.h"
#include "fileio/ProgramLock.h"
#include "screen/TextWindow.h"
#include "tables/TableRecords.h"

namespace builder {

class DupeScanner : public cmdline::ArgumentList, public DirectoryWalker {
public:
    // progressClock: the clock by which the Status and Path windows are drawn.
    DupeScanner(int argc, char** argv, screen::TextWindow* statusWindow, screen::TextWindow* pathWindow,
                ScanProgress::Clock progressClock = dos::tickMilliseconds);

    // searchDirectories: a modifiable copy of the setting, cut up in place;
    // used only when there are no arguments. Items written as host paths
    // are searched in their DOS form. Every failure is a line in the Status
    // window, leaves either the old pair of tables or none, and deletes the
    // temporary files.
    BuildOutcome buildTables(char* searchDirectories);
    // Host directories searched when there are no arguments and the setting
    // names none: those that built the current tables.
    void setRememberedDirectories(std::vector<std::string> directories) { remembered_ = std::move(directories); }

    void onFileFound(const char* directory, const dos::DirectorySearch& record) override;
    void onDirectoryReached() override;

    // The most files one build may record (the MaxFiles setting). Above
    // the default the sort is a stable one: the default's quicksort takes
    // quadratic time over long runs of equal names.
    void setMaxFiles(uint32_t limit) { maxFiles_ = limit; }
    // Directories (as SearchDirectories takes them) searched after the
    // others, with or without arguments, and recorded in DUPES.LOG as the
    // tables' reference directories.
    void setReferenceDirectories(std::string items) { referenceItems_ = std::move(items); }
    // The reference directories found (full DOS paths).
    const std::vector<std::string>& referenceDirectories() const { return references_; }
    // LongPaths: the walk goes to directories whose DOS paths have up to 243
    // characters, not DOS's 67.
    void setLongPaths(bool on) { maxSearchPathLength = on ? LongSearchPathLength : DosSearchPathLength; }
    uint32_t maxFiles() const { return maxFiles_; }

    // During the scan the files recorded (the scan ends once it passes
    // maxFiles); after the sift the adjacent equal-name pairs.
    uint32_t foundCount() const { return foundCount_; }

    // The directories searched (full DOS paths), and the items passed over
    // because they name no directory, as the user wrote them.
    const std::vector<std::string>& searchedDirectories() const { return searched_; }
    const std::vector<std::string>& missingDirectories() const { return missing_; }
    // What the scan's walk entered and passed over.
    const dos::WalkReport& walkReport() const { return walkReport_; }

private:
    // True when the sort may follow; otherwise the reason is logged and
    // held in outcome_.
    bool scan(char* searchDirectories);
    // Each space of items ends exactly one item; a trailing one adds nothing.
    void scanItems(char* items, bool reference, bool& stopped);
    void scanItem(const char* item, bool reference, bool& stopped);
    void scanDirectory(const char* directory, const char* asWritten, bool reference, bool& stopped);
    BuildOutcome sortAndWrite();
    // The record buffer and the table are used up: the companions of the
    // index are put in order in their memory.
    BuildOutcome writeTables(uint8_t* records, RecordReference* table, uint32_t count);
    // DUPES.LOG of this build into the open file; false when a write failed.
    bool writeLog(fileio::DiskFile& log, uint32_t filesRecorded, uint32_t namesFoundMoreThanOnce);
    BuildOutcome failWriting(const char* table);
    BuildOutcome failTempFiles(const char* message);
    void removeTempFiles();

    uint32_t maxFiles_ = config::DefaultMaxFiles;
    uint32_t foundCount_ = 0;
    BuildOutcome outcome_ = BuildOutcome::Built;
    std::vector<std::string> searched_;
    std::vector<std::string> missing_;
    std::string referenceItems_;
    std::vector<std::string> references_;
    std::vector<std::string> remembered_;
    // Where each scanned file's piece of DUPES_LFN.TMP begins, and one past the last.
    std::vector<uint32_t> nameStarts_;
    dos::WalkReport walkReport_;

    tables::DupeTableSet tables_;
    // Held from the start of the build to its end.
    fileio::ProgramLock lock_;
    screen::TextWindow* statusWindow_;
    screen::TextWindow* pathWindow_;
    ScanProgress progress_;
    char searchPath_[SearchPathSize] = {};
    char filePattern_[13] = {};
};

} // namespace builder
