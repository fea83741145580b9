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
#include "screen/PathEnd.h"
#include "tables/ForwardReader.h"
#include "tables/IdentityRecord.h"
#include "tables/ReferenceDirectories.h"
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

// A tagged record of a purge, as the pass through the index found it: where
// its details lie in DUPES.DAT (in their order the files of one directory
// follow one another, and DUPES.DAT is read forward), its name and identity.
struct TaggedRecord {
    uint32_t infoOffset;
    int32_t record;
    char name[sizeof IndexRecord{}.name];
    bool identityKnown;
    dos::EntryIdentity identity;
};

} // namespace

bool DupeList::canAct() { return writable_ && !empty(); }

bool DupeList::writeFlag(int32_t record, RowState flag) {
    // Only the flag byte of a whole record of the index changes.
    if (!writable_ || record < 0 || record >= recordCount_) return false;
    const uint8_t stored = storedState(flag);
    return tables_.indexFile.writeAt(static_cast<uint32_t>(record) * RecordSize + FlagOffset, 1, &stored) == 1;
}

bool DupeList::markIndexRecord(int32_t record, RowState flag) {
    DiskFile& index = tables_.indexFile;
    const uint32_t position = index.tell();
    const bool written = writeFlag(record, flag);
    index.seek(position);
    return written;
}

void DupeList::tagCurrent() {
    if (!canAct() || (rowState(current_) & RowDeleted)) return;
    const RowState before = rowState(current_);
    const RowState state = toggleTag();
    if (state == before) return;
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
    // A file in a reference directory is left as a read-only one is.
    if (!canAct() || (rowState(current_) & RowReference)) return;
    PathBuffer path;
    currentPath(path);
    // The size, date and time the row stands for, read again from the
    // tables; a record that no longer names the row's file acts on nothing.
    PathBuffer recordPath;
    if (!path.empty() && loadRecord(slot(current_)->record))
        rowFilePath(tables_.entry.pathText, tables_.entry.index.name, recordPath.text, PathBuffer::Size);
    const bool known = !path.empty() && std::strcmp(path.text, recordPath.text) == 0;
    if (known && isGone(removeFile(path.text, listedEntry(slot(current_)->record)))) {
        setRowState(current_, RowDeleted);
        markIndexRecord(slot(current_)->record, RowDeleted);
        // A copy left alone in its set loses its mark.
        if (!tables_.sets.empty()) {
            refreshMarks();
            reloadFrom(firstRecord_);
        }
    }
    drawRows();
    // The host path of a file that went is no longer there to show.
    if (longNames_) showPath();
}

std::string DupeList::boxPath(const char* dosPath) const {
    std::string shown = dosPath;
    if (longNames_) dos::hostPathText(dosPath, shown);
    return fitPathEnd(shown, MessageBox::MessageColumns);
}

dos::ListedEntry DupeList::listedEntry(int32_t record) {
    dos::ListedEntry listed;
    listed.time = tables_.entry.info.time;
    listed.date = tables_.entry.info.date;
    listed.size = tables_.entry.info.size;
    listed.identityKnown = record >= 0 && !moved_.covers(tables_.entry.pathText) &&
                           tables_.recordIdentity(static_cast<uint32_t>(record), listed.identity);
    return listed;
}

void DupeList::purgeTagged(const PurgeProgress& progress) {
    if (!canAct()) return;
    DiskFile& index = tables_.indexFile;
    std::vector<TaggedRecord> tagged;
    ForwardReader identities(tables_.identityFile);
    uint8_t record[RecordSize];
    index.seek(0);
    for (int32_t i = 0; i < recordCount_ && index.read(RecordSize, record) == RecordSize; ++i) {
        IndexRecord read;
        read.decode(record);
        if (storedState(read.flag) != RowTagged) continue;
        TaggedRecord item{read.infoOffset, i, {}, false, {}};
        std::memcpy(item.name, read.name, sizeof item.name);
        uint8_t identity[IdentityRecord::Size];
        item.identityKnown =
            tables_.identitiesKnown() && identities.readAt(static_cast<uint32_t>(i) * IdentityRecord::Size,
                                                           IdentityRecord::Size, identity) == IdentityRecord::Size;
        if (item.identityKnown) {
            IdentityRecord decoded;
            decoded.decode(identity);
            item.identity = decoded.identity;
        }
        tagged.push_back(item);
    }
    // Directory by directory, so that each directory's names are read once.
    std::sort(tagged.begin(), tagged.end(), [](const TaggedRecord& a, const TaggedRecord& b) {
        return a.infoOffset != b.infoOffset ? a.infoOffset < b.infoOffset : a.record < b.record;
    });
    // Details that could not be read are another file's: the path is then
    // the file's name alone, which is never deleted, only named in a box.
    auto pathOf = [this](int32_t record, PathBuffer& path) {
        const bool known = loadRecord(record);
        rowFilePath(known ? tables_.entry.pathText : "", tables_.entry.index.name, path.text, PathBuffer::Size);
        return known;
    };
    std::vector<int32_t> failed;
    ForwardReader data(tables_.dataFile);
    dos::beginDeletions();
    uint32_t done = 0;
    for (const TaggedRecord& item : tagged) {
        tables_.entry.index.infoOffset = item.infoOffset;
        std::memcpy(tables_.entry.index.name, item.name, sizeof item.name);
        tables_.loadEntryDetails(data, item.infoOffset);
        const bool known = entryDetailsKnown();
        PathBuffer path;
        rowFilePath(known ? tables_.entry.pathText : "", tables_.entry.index.name, path.text, PathBuffer::Size);
        dos::ListedEntry listed{tables_.entry.info.time, tables_.entry.info.date, tables_.entry.info.size,
                                item.identityKnown && !moved_.covers(tables_.entry.pathText), item.identity};
        // A file in a reference directory stays, named as one that can't go.
        const bool reference = known && liesInReference(tables_.entry.pathText, tables_.referenceDirectories);
        const int removal = known && !reference ? removeFile(path.text, listed) : NotTried;
        if (isGone(removal)) {
            // Where the index is read from next is set after the purge.
            writeFlag(item.record, RowDeleted);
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
        PathBuffer path;
        pathOf(record, path);
        MessageBox box("Unable to Delete File:", boxPath(path.text).c_str(), "Press any key to continue...");
    }
    refreshMarks();
    index.seek(static_cast<uint32_t>(firstRecord_) * RecordSize);
    fillRows();
    drawRows();
    if (longNames_) showPath();
}
