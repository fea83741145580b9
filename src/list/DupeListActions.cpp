// Tagging, deleting and purging: each change is written into the flag byte
// of the file's IndexRecord at once.
#include <cstring>

#include "fileio/DiskFile.h"
#include "list/DeletablePath.h"
#include "list/DupeList.h"
#include "list/ListedFile.h"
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

// Only the file the row shows goes: one changed since the build is left
// alone as a file that can't be deleted is.
int removeFile(const char* path, const InfoRecord& recorded) {
    if (!isDeletablePath(path)) return NotTried;
    switch (listedFile(path, recorded)) {
    case ListedFile::Gone: return dos::ErrorFileNotFound;
    case ListedFile::Changed: return NotTried;
    case ListedFile::Same: break;
    }
    DiskFile file(path);
    return file.remove();
}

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
    PathBuffer path;
    currentPath(path);
    // The size, date and time the row stands for, read again from the
    // tables; a record that no longer names the row's file acts on nothing.
    PathBuffer recordPath;
    if (!path.empty() && loadRecord(slot(current_)->record))
        rowFilePath(tables_.entry.pathText, tables_.entry.index.name, recordPath.text, PathBuffer::Size);
    const bool known = !path.empty() && std::strcmp(path.text, recordPath.text) == 0;
    if (known && isGone(removeFile(path.text, tables_.entry.info))) {
        setRowState(current_, RowDeleted);
        markIndexRecord(slot(current_)->record, RowDeleted);
    }
    drawRows();
    // The host path of a file that went is no longer there to show.
    if (longNames_) showPath();
}

void DupeList::purgeTagged() {
    if (!canAct()) return;
    DiskFile& index = tables_.indexFile;
    index.seek(0);
    for (int32_t i = 0; i < recordCount_; ++i) {
        index.seek(index.tell());
        if (!tables_.readNextEntry()) break;
        if (storedState(tables_.entry.index.flag) != RowTagged) continue;
        // Details that could not be read are another file's: the box then
        // names the file alone.
        const bool known = entryDetailsKnown();
        PathBuffer path;
        rowFilePath(known ? tables_.entry.pathText : "", tables_.entry.index.name, path.text, PathBuffer::Size);
        const int removal = known ? removeFile(path.text, tables_.entry.info) : NotTried;
        if (isGone(removal)) {
            markIndexRecord(i, RowDeleted);
            index.flush();
        } else {
            MessageBox failed("Unable to Delete File:", path.text, "Press any key to continue...");
        }
    }
    index.seek(static_cast<uint32_t>(firstRecord_) * RecordSize);
    fillRows();
    drawRows();
    if (longNames_) showPath();
}
