// Tagging, deleting and purging: each change is written into the flag byte
// of the file's IndexRecord at once.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fileio/DiskFile.h"
#include "list/DeletablePath.h"
#include "list/DupeList.h"
#include "list/RowFilePath.h"
#include "list/StoredState.h"
#include "platform/DosServices.h"
#include "screen/MessageBox.h"

namespace {

constexpr uint32_t RecordSize = IndexRecord::Size;
constexpr size_t FlagOffset = 13;

// A failure that isn't one of the DOS codes, for paths that are never tried.
constexpr int NotTried = -1;

// 0 when the file is gone now: removed, or not there any more.
bool isGone(int removal) {
    return removal == 0 || removal == dos::ErrorFileNotFound || removal == dos::ErrorPathNotFound;
}

// Only the file the row shows goes: the platform examines the object it is
// about to remove against the row (identity, size, date, time).
int removeFile(const char* path, const dos::ListedEntry& listed) {
    if (!isDeletablePath(path)) return NotTried;
    return dos::deleteListedFile(path, listed);
}

// A tagged record of a purge, and where its details lie in DUPES.DAT: in the
// order of the details, the files of one directory follow one another.
struct TaggedRecord {
    uint32_t infoOffset;
    int32_t record;
};

} // namespace

bool DupeList::canAct() { return writable_ && !empty(); }

bool DupeList::markIndexRecord(int32_t record, RowState flag) {
    if (!writable_ || record < 0) return false;
    DiskFile& index = tables_.indexFile;
    const uint32_t position = index.tell();
    const uint32_t offset = static_cast<uint32_t>(record) * RecordSize;
    uint8_t bytes[RecordSize];
    bool written = false;
    // Only a whole record is written back, changed in its flag byte alone.
    if (index.readAt(offset, RecordSize, bytes) == RecordSize) {
        bytes[FlagOffset] = storedState(flag);
        written = index.writeAt(offset, RecordSize, bytes) == RecordSize;
    }
    index.seek(position);
    return written;
}

void DupeList::tagCurrent() {
    if (!canAct() || (rowState(current_) & RowDeleted)) return;
    const RowState state = toggleTag();
    markIndexRecord(slot(current_)->record, static_cast<RowState>(state & ~RowCurrent));
}

bool DupeList::loadRecord(int32_t record) {
    DiskFile& index = tables_.indexFile;
    const uint32_t position = index.tell();
    uint8_t bytes[RecordSize];
    const bool read = index.readAt(static_cast<uint32_t>(record) * RecordSize, RecordSize, bytes) == RecordSize;
    index.seek(position);
    if (!read) return false;
    tables_.entry.index.decode(bytes);
    tables_.loadEntryDetails(tables_.dataFile, tables_.entry.index.infoOffset);
    return entryDetailsKnown();
}

void DupeList::deleteCurrent() {
    if (!canAct()) return;
    char path[PathSize];
    currentPath(path);
    // The size, date and time the row stands for, read again from the
    // tables; a record that no longer names the row's file acts on nothing.
    char recordPath[PathSize] = {};
    if (path[0] != '\0' && loadRecord(slot(current_)->record))
        rowFilePath(tables_.entry.pathText, tables_.entry.index.name, recordPath, sizeof recordPath);
    const bool known = path[0] != '\0' && std::strcmp(path, recordPath) == 0;
    if (known && isGone(removeFile(path, listedEntry(slot(current_)->record)))) {
        setRowState(current_, RowDeleted);
        markIndexRecord(slot(current_)->record, RowDeleted);
    }
    drawRows();
    // The host path of a file that went is no longer there to show.
    if (longNames_) showPath();
}

dos::ListedEntry DupeList::listedEntry(int32_t record) {
    dos::ListedEntry listed;
    listed.time = tables_.entry.info.time;
    listed.date = tables_.entry.info.date;
    listed.size = tables_.entry.info.size;
    listed.identityKnown = record >= 0 && tables_.recordIdentity(static_cast<uint32_t>(record), listed.identity);
    return listed;
}

void DupeList::purgeTagged(const PurgeProgress& progress) {
    if (!canAct()) return;
    DiskFile& index = tables_.indexFile;
    std::vector<TaggedRecord> tagged;
    index.seek(0);
    for (int32_t i = 0; i < recordCount_; ++i) {
        if (!tables_.readNextEntry()) break;
        if (storedState(tables_.entry.index.flag) == RowTagged)
            tagged.push_back(TaggedRecord{tables_.entry.index.infoOffset, i});
    }
    // Directory by directory, so that each directory's names are read once.
    std::sort(tagged.begin(), tagged.end(), [](const TaggedRecord& a, const TaggedRecord& b) {
        return a.infoOffset != b.infoOffset ? a.infoOffset < b.infoOffset : a.record < b.record;
    });
    // Details that could not be read are another file's: the path is then
    // the file's name alone, which is never deleted, only named in a box.
    auto pathOf = [this](int32_t record, char* path) {
        const bool known = loadRecord(record);
        rowFilePath(known ? tables_.entry.pathText : "", tables_.entry.index.name, path, PathSize);
        return known;
    };
    std::vector<int32_t> failed;
    dos::beginDeletions();
    uint32_t done = 0;
    for (const TaggedRecord& item : tagged) {
        char path[PathSize];
        const bool known = pathOf(item.record, path);
        const int removal = known ? removeFile(path, listedEntry(item.record)) : NotTried;
        if (isGone(removal)) {
            markIndexRecord(item.record, RowDeleted);
            index.flush();
        } else {
            failed.push_back(item.record);
        }
        if (progress) progress(++done, static_cast<uint32_t>(tagged.size()));
    }
    dos::endDeletions();
    // The files left are named in the list's order.
    std::sort(failed.begin(), failed.end());
    for (int32_t record : failed) {
        char path[PathSize];
        pathOf(record, path);
        MessageBox box("Unable to Delete File:", path, "Press any key to continue...");
    }
    index.seek(static_cast<uint32_t>(firstRecord_) * RecordSize);
    fillRows();
    drawRows();
    if (longNames_) showPath();
}
