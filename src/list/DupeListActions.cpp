// Tagging, deleting and purging: each change is written into the flag byte
// of the file's IndexRecord at once.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "config/ThousandsText.h"
#include "fileio/DiskFile.h"
#include "list/DeletablePath.h"
#include "list/DupeList.h"
#include "list/RowFilePath.h"
#include "screen/PathEnd.h"
#include "tables/ForwardReader.h"
#include "tables/IdentityRecord.h"
#include "platform/DosServices.h"
#include "screen/MessageBox.h"

namespace list {

namespace {

constexpr uint32_t RecordSize = tables::IndexRecord::Size;

// 0 when the file is gone now: removed, or not there any more.
bool isGone(int removal) {
    return removal == 0 || removal == dos::ErrorFileNotFound || removal == dos::ErrorPathNotFound;
}

// A file that couldn't be deleted, and where it lies when it couldn't be
// moved back after it was moved aside.
struct Failure {
    int32_t record;
    std::string strandedAs;
    std::string hostPath;
};

// Both names of a file the removal left under its hidden name; what a key
// answered it.
KeyCode showStranded(const std::string& strandedAs, const std::string& hostPath) {
    constexpr size_t Width = 58;
    const std::string hidden = screen::fitPathEnd(dos::shownText(strandedAs), Width);
    const std::string own = "instead of " + screen::fitPathEnd(dos::shownText(hostPath), Width - 11);
    return screen::MessageBox("File Left Under a Hidden Name:", hidden.c_str(), own.c_str(), "Press any key to continue...")
        .key();
}

// A tagged record of a purge, as the pass through the index found it: where
// its details lie in DUPES.DAT (in their order the files of one directory
// follow one another, and DUPES.DAT is read forward), its name and identity.
struct TaggedRecord {
    uint32_t infoOffset;
    int32_t record;
    char name[sizeof tables::IndexRecord{}.name];
    bool identityKnown;
    dos::EntryIdentity identity;
};

// The path of a record's file; its name alone when its details are not known.
void readFilePath(const tables::TableRecord& read, bool known, tables::PathBuffer& path) {
    rowFilePath(known ? std::string(read.directory).c_str() : "", std::string(read.name).c_str(), path.text,
                tables::PathBuffer::Size);
}

} // namespace

bool DupeList::canAct() { return writable_ && !empty(); }

bool DupeList::markIndexRecord(int32_t record, RowState flag) {
    // Only the flag byte of a whole record of the index changes.
    if (!writable_ || record < 0 || record >= recordCount_) return false;
    return tables_.writeFlag(static_cast<uint32_t>(record), storedRowState(flag));
}

void DupeList::tagCurrent() {
    if (!canAct() || (rowState(current_) & RowDeleted)) return;
    const RowState before = rowState(current_);
    const RowState state = toggleTag();
    if (state == before) return;
    markIndexRecord(slot(current_)->record, static_cast<RowState>(state & ~RowCurrent));
}

bool DupeList::loadRecord(int32_t record) {
    return tables_.readRecord(static_cast<uint32_t>(record), read_) && read_.detailsKnown;
}

void DupeList::deleteCurrent() {
    // A file in a reference directory is left as a read-only one is.
    if (!canAct() || (rowState(current_) & RowReference)) return;
    tables::PathBuffer path;
    currentPath(path);
    // The size, date and time the row stands for, read again from the
    // tables; a record that no longer names the row's file acts on nothing.
    tables::PathBuffer recordPath;
    if (!path.empty() && loadRecord(slot(current_)->record))
        readFilePath(read_, true, recordPath);
    const bool known = !path.empty() && std::strcmp(path.text, recordPath.text) == 0;
    // Only the file the row shows goes: the platform examines the object it
    // is about to remove against the row (identity, size, date, time).
    if (known && isDeletablePath(path.text)) {
        const int32_t record = slot(current_)->record;
        std::vector<dos::ListedRemoval> files(1);
        files[0].path = path.text;
        files[0].listed = listedEntry(record);
        files[0].row = static_cast<uint32_t>(record);
        dos::removeListedFiles(recordDirectory_.c_str(), files, {});
        if (isGone(files[0].status)) {
            setRowState(current_, RowDeleted);
            markIndexRecord(record, RowDeleted);
            // A copy left alone in its set loses its mark.
            if (!tables_.sets.empty()) {
                refreshMarks();
                reloadFrom(firstRecord_);
            }
        }
        // A file that can't be deleted is left without a word, but not one left hidden.
        if (!files[0].strandedAs.empty()) showStranded(files[0].strandedAs, files[0].hostPath);
    }
    drawRows();
    // The host path of a file that went is no longer there to show.
    if (longNames_) showPath();
}

std::string DupeList::boxPath(const char* dosPath) const {
    std::string shown = dosPath;
    if (longNames_) dos::hostPathText(dosPath, shown);
    return screen::fitPathEnd(shown, screen::MessageBox::MessageColumns);
}

dos::ListedEntry DupeList::listedEntry(int32_t record) {
    dos::ListedEntry listed;
    listed.time = read_.time;
    listed.date = read_.date;
    listed.size = tables::InfoRecord::heldSize(read_.size);
    listed.identityKnown = record >= 0 && !moved_.covers(read_.directory) &&
                           tables_.recordIdentity(static_cast<uint32_t>(record), listed.identity);
    return listed;
}

void DupeList::purgeTagged(const PurgeProgress& progress) {
    if (!canAct()) return;
    std::vector<TaggedRecord> tagged;
    tables::ForwardReader identities = tables_.identityReader();
    tables_.readRowsFrom(0);
    tables::IndexRecord read;
    for (int32_t i = 0; i < recordCount_ && tables_.readNextIndexRecord(read); ++i) {
        if (storedRowState(read.flag) != RowTagged) continue;
        TaggedRecord item{read.infoOffset, i, {}, false, {}};
        std::memcpy(item.name, read.name, sizeof item.name);
        tables::IdentityRecord identity;
        item.identityKnown = tables_.recordIdentity(identities, static_cast<uint32_t>(i), identity);
        if (item.identityKnown) item.identity = identity.identity;
        tagged.push_back(item);
    }
    // Directory by directory, so that each directory's names are read once.
    std::sort(tagged.begin(), tagged.end(), [](const TaggedRecord& a, const TaggedRecord& b) {
        return a.infoOffset != b.infoOffset ? a.infoOffset < b.infoOffset : a.record < b.record;
    });
    // Details that could not be read are another file's: the path is then
    // the file's name alone, which is never deleted, only named in a box.
    auto pathOf = [this](int32_t record, tables::PathBuffer& path) {
        const bool known = loadRecord(record);
        readFilePath(read_, known, path);
        return known;
    };
    std::vector<Failure> failed;
    std::vector<dos::ListedRemoval> files;
    files.reserve(tagged.size());
    tables::ForwardReader data = tables_.dataReader();
    for (const TaggedRecord& item : tagged) {
        tables::IndexRecord index;
        index.infoOffset = item.infoOffset;
        std::memcpy(index.name, item.name, sizeof item.name);
        read_ = tables_.readDetails(data, static_cast<uint32_t>(item.record), index);
        const bool known = read_.detailsKnown;
        tables::PathBuffer path;
        readFilePath(read_, known, path);
        // A file in a reference directory stays, named as one that can't go.
        if (!known || !isDeletablePath(path.text) || read_.reference) {
            failed.push_back({item.record, {}, {}});
            continue;
        }
        dos::ListedRemoval file;
        file.path = path.text;
        file.listed = {read_.time, read_.date, tables::InfoRecord::heldSize(read_.size),
                       item.identityKnown && !moved_.covers(read_.directory), item.identity};
        file.row = static_cast<uint32_t>(item.record);
        files.push_back(std::move(file));
    }
    auto done = static_cast<uint32_t>(failed.size());
    dos::removeListedFiles(recordDirectory_.c_str(), files, [&](size_t i) {
        const auto record = static_cast<int32_t>(files[i].row);
        if (isGone(files[i].status)) {
            // Where the index is read from next is set after the purge.
            markIndexRecord(record, RowDeleted);
            tables_.flushIndex();
        } else {
            failed.push_back({record, files[i].strandedAs, files[i].hostPath});
        }
        if (progress) progress(++done, static_cast<uint32_t>(tagged.size()));
    });
    // The files left are named in the list's order; Esc skips the boxes
    // that follow, and one last box counts them.
    std::sort(failed.begin(), failed.end(), [](const Failure& a, const Failure& b) { return a.record < b.record; });
    for (size_t i = 0; i < failed.size(); ++i) {
        tables::PathBuffer path;
        pathOf(failed[i].record, path);
        const KeyCode key =
            failed[i].strandedAs.empty()
                ? screen::MessageBox("Unable to Delete File:", boxPath(path.text).c_str(), "Press any key to continue...").key()
                : showStranded(failed[i].strandedAs, failed[i].hostPath);
        const size_t more = failed.size() - i - 1;
        if (key != keys::Esc || more == 0) continue;
        const std::string count = config::withThousands(more) + (more == 1 ? " more file" : " more files") +
                                  " couldn't be deleted";
        screen::MessageBox("Unable to Delete Files:", count.c_str(), "Press any key to continue...");
        break;
    }
    refreshMarks();
    tables_.readRowsFrom(static_cast<uint32_t>(firstRecord_));
    fillRows();
    drawRows();
    if (longNames_) showPath();
}

} // namespace list
