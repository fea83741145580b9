#pragma once
// The duplicate list of the main screen: a ScrollList whose rows are the
// records of DUPES.IDX, held in a buffer of consecutive records that slides
// through the table as the user moves, with the actions on the current file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "list/MovedSearchDirectories.h"
#include "list/NamePattern.h"
#include "list/RowSlot.h"
#include "list/ScrollList.h"
#include "list/TagCommand.h"
#include "list/TagRules.h"
#include "platform/ContentCompare.h"
#include "screen/Keyboard.h"
#include "tables/PathBuffer.h"
#include "tables/RealNames.h"
#include "tables/TableRecords.h"

namespace tables {
class ForwardReader;
}

namespace list {
class TableImage;

class DupeList : public ScrollList {
public:
    // readerWait: how an open of the tables waits for another program that
    // holds them (none: as long as it takes).
    DupeList(screen::TextWindow* pathWindow, const char* title, uint16_t position, uint16_t size, const char* programPath,
             tables::ReaderWait* readerWait = nullptr);
    ~DupeList() override;
    // What the last open of the tables found of their lock: unless it let
    // them be read, the list is empty.
    tables::TablesLock::Outcome lockOutcome() const { return tables_.lockOutcome(); }

    void setCapacity(int16_t rows, uint16_t width);
    void show();
    void handleKey(KeyCode key);
    void openTables();
    void closeTables();
    void reopen();
    void showPath();
    // On: the path window shows the host path of the current row's file
    // rather than its DOS directory.
    // On: rows show the real names DUPES.LFN holds, and find and W match
    // them too; tables without it show 8.3 names.
    void setLongNames(bool on);
    // The full path of the current row's file; empty when there is none.
    const char* currentPath(tables::PathBuffer& path);

    // Space, Del and F7.
    void tagCurrent();
    void deleteCurrent();
    // Told after each tagged file: how many are done, of how many.
    using PurgeProgress = std::function<void(uint32_t done, uint32_t tagged)>;
    void purgeTagged(const PurgeProgress& progress = {});
    // How many names a purge would leave without a live file; nullopt when
    // the table can't be read whole to count them.
    std::optional<int64_t> namesLosingEveryFile();
    // Rewrites the flag byte of record r in place; true when it was written.
    bool markIndexRecord(int32_t record, RowState flag);

    // F8: the tag menu and the command chosen there. C and E, which compare
    // contents first, are left to the caller.
    std::optional<TagCommand> tagMenu();
    // F8 C (and E's first step): compares the contents of every group, or
    // of the groups not compared yet, and keeps the sets in DUPES.SET. A
    // waiting key stops it; the groups decided keep their sets.
    struct CompareSummary {
        bool loaded = true;          // false: the table could not be read whole
        int64_t identicalFiles = 0;  // live files with an identical copy, after it
        uint64_t unreadable = 0;     // files that couldn't be read or changed
        bool stopped = false;
        bool saved = true;           // DUPES.SET written
    };
    CompareSummary compareContents(bool onlyUncompared, const PurgeProgress& progress = {});
    // Whether some group of the table has not been compared yet.
    bool uncomparedGroups() const;
    // How a command over the whole table went.
    enum class TagResult { Done, Unchanged, NoMemory, ReadOnly, WriteFailed, WriteFailedChanged };
    // Runs a command of the menu without it (pattern: for W) and shows the
    // rows as the tables now hold them; a failure is told in a box.
    TagResult runTagCommand(TagCommand command, const NamePattern* pattern = nullptr);
    // / and F3: asks for a name and finds it; finds the last name again.
    void findPrompt();
    void findAgain();
    // Moves to the next row after the current one, wrapping, whose name
    // matches; false (nothing moved) when none does.
    bool findNext(const NamePattern& pattern);
    // Makes a record the current row, scrolling as End and PgDn do when it
    // is not in the view.
    void showRecord(int32_t record);

    // F10 and Enter.
    bool currentIsDeleted();
    bool markForCompare();
    bool compareMarked();

    // The ScrollList operations.
    void prepareMove(MoveKind kind) override;
    const char* rowText(int16_t index) override;
    RowState rowState(int16_t index) override;
    void setRowText(int16_t index, const char* text) override;
    void setRowState(int16_t index, RowState state) override;
    int16_t lastRow() override;

    // Record numbers in DUPES.IDX: a table is shown whatever its length.
    int32_t recordCount() const { return recordCount_; }
    int32_t firstRecord() const { return firstRecord_; }
    int32_t endRecord() const { return endRecord_; }
    // False when the tables could only be opened for reading (or not at all):
    // then nothing may write a table or touch a user's file.
    bool writable() const { return writable_; }
    tables::DupeTableSet& tables() { return tables_; }

    const RowSlot* slot(int16_t index) const;
    // The record of the current row; -1 when there is none.
    int32_t currentRecord();
    const char* compareFirstPath() const { return compareFirst.text; }
    const char* compareSecondPath() const { return compareSecond.text; }

private:
    void fillRows();
    // The index (and with data, DUPES.DAT) into memory, the reading
    // position kept for the buffer.
    bool loadImage(TableImage& image, bool withData);
    TagResult applyTagCommand(TableImage& image, TagCommand command, const NamePattern* pattern);
    void showFind(const NamePattern& pattern);
    void reloadFrom(int32_t record);
    void countRecords();
    // A live row's file as a comparison of contents takes it.
    dos::ContentFile contentFile(const tables::TableRecord& row, int32_t record, tables::ForwardReader& identities) const;
    // E keeps one file of each set and tags the rest: a file changed since
    // the build (or gone) no longer holds what was compared, so it leaves
    // its set first, and the sets are kept so.
    void forgetChangedFiles(const TableImage& image);
    // DUPES.SET written for the open tables; false when not kept.
    bool keepSets(const std::vector<tables::SetRecord>& sets);
    // Which records have an identical live copy (the mark in column 12),
    // from the sets and the flags as the tables hold them now.
    void refreshMarks();
    void loadRealNames();
    void releaseRows();
    // Record r and its details into read_, the reading position kept;
    // false when they could not all be read.
    bool loadRecord(int32_t record);
    const char* rowPath(int16_t index) const;
    // Whether an action may write a table or touch a file: tables open for
    // update and a row to act on.
    bool canAct();
    // What Del and F7 check the file of read_ against.
    dos::ListedEntry listedEntry(int32_t record);
    // A file's path as a box names it: its host path with LongNames on,
    // and its end with "..." in front when it is too long for the box.
    std::string boxPath(const char* dosPath) const;

    // The program's directory, where a run of removals keeps its record.
    std::string recordDirectory_;
    int32_t recordCount_ = 0;
    int32_t firstRecord_ = 0;
    int32_t endRecord_ = 0;
    bool writable_ = false;
    tables::DupeTableSet tables_;
    // The record the list reads last, with its details.
    tables::TableRecord read_;
    MovedSearchDirectories moved_;
    tables::RealNames realNames_; // loaded with LongNames on
    char* rowPaths = nullptr;
    bool longNames_ = false;
    screen::TextWindow* pathWindow = nullptr;
    std::unique_ptr<RowSlot[]> slots;
    uint16_t textWidth = 0;
    tables::PathBuffer compareFirst;
    tables::PathBuffer compareSecond;
    NamePattern lastFind_;
    std::vector<bool> identical_;
};

} // namespace list
