// F8 C: the contents of each group compared by the platform, the sets kept
// in DUPES.SET and marked in the rows.
#include <algorithm>
#include <cstring>

#include "list/DupeList.h"
#include "list/TableImage.h"
#include "platform/ContentCompare.h"
#include "platform/DosServices.h"
#include "tables/ForwardReader.h"
#include "tables/IdentityRecord.h"
#include "tables/SetTable.h"

namespace list {

namespace {

// A waiting key stops the comparison, as it stops a build; taken whole.
bool keyStops() {
    if (!dos::keyWaiting()) return false;
    // DOS hands over a function or arrow key as 0 followed by a second code; left unread, that
    // code would pass for the next key.
    if (dos::readCharacter() == 0) dos::readCharacter();
    return true;
}

} // namespace

dos::ContentFile DupeList::contentFile(const tables::TableRecord& row, int32_t record, tables::ForwardReader& identities) const {
    dos::ContentFile file;
    file.directory = row.directory;
    file.name = row.name;
    // As the InfoRecord holds it.
    const auto listedSize = tables::InfoRecord::heldSize(row.size);
    file.listed = {row.time, row.date, listedSize, false, {}};
    // Below a search directory that is another one now, the identities are
    // another tree's: size, date and time alone tell, as for Del and F7.
    tables::IdentityRecord identity;
    if (!moved_.covers(row.directory) && tables_.recordIdentity(identities, static_cast<uint32_t>(record), identity)) {
        file.listed.identityKnown = true;
        file.listed.identity = identity.identity;
    }
    file.size = row.size;
    return file;
}

// files and recordOf run in parallel, so the answer for files[k] leads back to its record. Only
// the set number is cleared: compared stays as it was, so uncomparedGroups does not report the
// group again because of this.
void DupeList::forgetChangedFiles(const TableImage& image) {
    if (tables_.sets.empty()) return;
    std::vector<dos::ContentFile> files;
    std::vector<int32_t> recordOf;
    tables::ForwardReader identities = tables_.identityReader();
    for (int32_t i = 0; i < image.count(); ++i) {
        const tables::TableRecord row = image.row(i);
        if (row.set == 0 || row.state == tables::StoredState::Deleted || !row.detailsKnown) continue;
        files.push_back(contentFile(row, i, identities));
        recordOf.push_back(i);
    }
    const std::vector<bool> listed = dos::stillListed(files);
    bool forgotten = false;
    for (size_t k = 0; k < files.size(); ++k) {
        if (listed[k]) continue;
        tables_.sets[static_cast<size_t>(recordOf[k])].set = 0;
        forgotten = true;
    }
    if (!forgotten) return;
    keepSets(tables_.sets);
    // fillRows takes the marks from identical_, so they are worked out before the rows are
    // reloaded.
    refreshMarks();
    reloadFrom(firstRecord_);
    drawRows();
}

bool DupeList::keepSets(const std::vector<tables::SetRecord>& sets) {
    return tables_.setBinding && tables::writeSetTable(tables_.programPath(), *tables_.setBinding, sets);
}

bool DupeList::uncomparedGroups() const {
    // Sets that do not match the index in number can't speak for its groups. An empty list without
    // sets falls through to false.
    if (recordCount_ > 0 && tables_.sets.size() != static_cast<size_t>(recordCount_)) return true;
    for (const tables::SetRecord& record : tables_.sets)
        if (!record.compared) return true;
    return false;
}

DupeList::CompareSummary DupeList::compareContents(bool onlyUncompared, const PurgeProgress& progress) {
    CompareSummary summary;
    TableImage image;
    if (empty() || !loadImage(image, true)) {
        // An empty list has nothing to compare and still counts as loaded; a failed load of a list
        // with rows does not.
        summary.loaded = empty();
        return summary;
    }
    std::vector<tables::SetRecord> sets = tables_.sets;
    // One entry per record, so that the loops below can index by record number even when no sets
    // were held.
    sets.resize(static_cast<size_t>(image.count()));
    // The live files of each group to compare, and the records they are.
    std::vector<dos::ContentFile> files;
    // starts[g] is the index in files where group g begins; groups[g] holds its range of records,
    // the end excluded.
    std::vector<size_t> starts;
    std::vector<int32_t> recordOf;
    std::vector<std::pair<int32_t, int32_t>> groups;
    tables::ForwardReader identities = tables_.identityReader();
    // A group is a run of neighbouring records with the same name: A, A, B gives the ranges 0 to 2
    // and 2 to 3.
    for (int32_t first = 0; first < image.count();) {
        const tables::TableRecord head = image.row(first);
        int32_t end = first + 1;
        while (end < image.count() && image.row(end).name == head.name) ++end;
        // The first record answers for its group, because compared is set on the whole range at
        // once below.
        if (!onlyUncompared || !sets[static_cast<size_t>(first)].compared) {
            starts.push_back(files.size());
            groups.emplace_back(first, end);
            for (int32_t i = first; i < end; ++i) {
                const tables::TableRecord row = image.row(i);
                if (row.state == tables::StoredState::Deleted || !row.detailsKnown) continue;
                files.push_back(contentFile(row, i, identities));
                recordOf.push_back(i);
            }
        }
        first = end;
    }
    const dos::ContentComparison result =
        dos::compareContents(files, starts, [&progress](uint64_t decided, uint64_t toRead) {
            if (progress) progress(static_cast<uint32_t>(decided), static_cast<uint32_t>(toRead));
            return keyStops();
        });
    for (size_t g = 0; g < groups.size(); ++g) {
        // A group left undecided by a stop keeps the sets it had.
        if (!result.compared[g]) continue;
        // The whole range is reset first, deleted records included, so that no old set number
        // outlives the new comparison.
        for (int32_t i = groups[g].first; i < groups[g].second; ++i) sets[static_cast<size_t>(i)] = {0, true};
        // With starts 0 and 3 and 5 files, group 0 has files 0 to 2 and group 1 has files 3 and 4.
        const size_t end = g + 1 < starts.size() ? starts[g + 1] : files.size();
        for (size_t k = starts[g]; k < end; ++k) sets[static_cast<size_t>(recordOf[k])].set = result.sets[k];
    }
    summary.unreadable = result.unreadable;
    summary.stopped = result.stopped;
    // Written before the move below empties sets. If the write fails, the new sets still serve the
    // open list.
    summary.saved = keepSets(sets);
    tables_.sets = std::move(sets);
    refreshMarks();
    for (bool copy : identical_) summary.identicalFiles += copy ? 1 : 0;
    reloadFrom(firstRecord_);
    drawRows();
    return summary;
}

} // namespace list
