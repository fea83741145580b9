/*
 * Works out what a tag command would do to every row, and counts tags and identical copies,
 * without changing the rows themselves: tagStates returns a new list of states for the caller to
 * store. Most of the work goes group by group, a group being a run of neighbouring rows with the
 * same name, so rows of one name must lie together. Deleted rows keep their state under every
 * command, and no command newly tags a reference row.
 */
#include "list/TagRules.h"

namespace list {

namespace {

bool live(const tables::TableRecord& row) { return row.state != tables::StoredState::Deleted; }

// One past the last row of the group that starts at first.
int32_t groupEnd(const TagRows& rows, int32_t first) {
    const tables::TableRecord start = rows.row(first);
    // The first row always belongs to its own group, so the result is past first and the loops
    // that step from group to group always advance. first must be a valid record.
    int32_t end = first + 1;
    while (end < rows.count() && rows.row(end).name == start.name) ++end;
    return end;
}

int32_t groupStart(const TagRows& rows, int32_t record) {
    const tables::TableRecord row = rows.row(record);
    while (record > 0 && rows.row(record - 1).name == row.name) --record;
    return record;
}

// With the date in the high 16 bits, a plain comparison puts the date before the time. Packed DOS
// dates and times run from the largest unit down to the smallest, so a greater number is a later
// moment: date 0x5A21 and time 0x0800 give 0x5A210800.
uint32_t stampOf(const tables::TableRecord& row) { return static_cast<uint32_t>(row.date) << 16 | row.time; }

// Whether candidate is to be kept rather than the row kept so far: strictly
// better, so that of equal ones the first row stays.
bool keptBefore(TagCommand command, const tables::TableRecord& candidate, const tables::TableRecord& kept) {
    switch (command) {
    case TagCommand::KeepNewest: return stampOf(candidate) > stampOf(kept);
    case TagCommand::KeepOldest: return stampOf(candidate) < stampOf(kept);
    case TagCommand::KeepLargest: return candidate.size > kept.size;
    case TagCommand::KeepSmallest: return candidate.size < kept.size;
    // KeepFirst ends here: no later row replaces the first one kept.
    default: return false;
    }
}

// The group's live rows the command decides on: all of them for F, those
// whose details were read for the others.
bool decidesOn(TagCommand command, const tables::TableRecord& row) {
    // A row without details has no date or size to compare, so the other commands neither keep nor
    // tag it and its state stays as it was.
    return live(row) && (command == TagCommand::KeepFirst || row.detailsKnown);
}

// Whether the group holds a live reference row.
bool hasReference(const TagRows& rows, int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i) {
        const tables::TableRecord row = rows.row(i);
        if (live(row) && row.reference) return true;
    }
    return false;
}

// If the group has a live reference row, the reference rows are what is kept, whatever the
// command: they become plain and the other rows decided on are tagged, even the newest or largest.
// Otherwise one row stays. Sizes 10, 30, 30 under KeepLargest: the second row replaces the first,
// the third is not strictly larger, so the result is tagged, plain, tagged.
void keepOne(const TagRows& rows, TagCommand command, int32_t first, int32_t end, std::vector<RowState>& states) {
    if (hasReference(rows, first, end)) {
        for (int32_t i = first; i < end; ++i) {
            const tables::TableRecord row = rows.row(i);
            if (row.reference && live(row)) states[static_cast<size_t>(i)] = RowPlain;
            else if (decidesOn(command, row)) states[static_cast<size_t>(i)] = RowTagged;
        }
        return;
    }
    int32_t kept = -1;
    tables::TableRecord keptRow;
    for (int32_t i = first; i < end; ++i) {
        const tables::TableRecord row = rows.row(i);
        if (!decidesOn(command, row)) continue;
        if (kept < 0 || keptBefore(command, row, keptRow)) {
            kept = i;
            keptRow = row;
        }
    }
    // Nothing in the group could be decided on, so its states stay unchanged.
    if (kept < 0) return;
    for (int32_t i = first; i < end; ++i)
        if (decidesOn(command, rows.row(i))) states[static_cast<size_t>(i)] = i == kept ? RowPlain : RowTagged;
}

// The set of a live row of a group of size rows, numbered from 1 within it;
// 0 for none (a number no group of that size can have counts as none).
uint32_t liveSet(const tables::TableRecord& row, int32_t size) {
    // The upper limit also protects the callers, which use the result as an index into vectors of
    // size + 1 entries. In a group of 3 rows, set 5 gives 0.
    return live(row) && row.set <= static_cast<uint32_t>(size) ? row.set : 0;
}

// E over one group: in each set the first live reference row, else the first
// live row, stays; the set's other rows are tagged, reference rows never;
// a row in no set is untagged. kept: room for the group's set numbers.
void keepOneOfEachSet(const TagRows& rows, int32_t first, int32_t end, std::vector<RowState>& states,
                      std::vector<int32_t>& kept) {
    // One entry more than the group has rows, so that a set number is its own index; entry 0 stays
    // unused. assign clears what the previous group left.
    kept.assign(static_cast<size_t>(end - first) + 1, -1);
    for (int32_t i = first; i < end; ++i) {
        const tables::TableRecord row = rows.row(i);
        const uint32_t set = liveSet(row, end - first);
        if (set == 0) continue;
        int32_t& keeper = kept[set];
        // A reference row displaces an ordinary keeper but not another reference row. With
        // ordinary row 2 and reference rows 5 and 7 in one set, row 5 becomes the keeper; row 2 is
        // then tagged and row 7 stays plain.
        if (keeper < 0 || (row.reference && !rows.row(keeper).reference)) keeper = i;
    }
    for (int32_t i = first; i < end; ++i) {
        const tables::TableRecord row = rows.row(i);
        if (!live(row)) continue;
        const uint32_t set = liveSet(row, end - first);
        const bool tagged = set != 0 && kept[set] != i && !row.reference;
        states[static_cast<size_t>(i)] = tagged ? RowTagged : RowPlain;
    }
}

bool below(std::string_view directory, std::string_view top) { return directory.substr(0, top.size()) == top; }

} // namespace

std::vector<RowState> tagStates(const TagRows& rows, const TagRequest& request) {
    const int32_t count = rows.count();
    std::vector<RowState> states(static_cast<size_t>(count));
    // Starting from the present states means that a row a command passes over, or a command that
    // can't run, leaves things as they are.
    for (int32_t i = 0; i < count; ++i) states[static_cast<size_t>(i)] = static_cast<RowState>(rows.row(i).state);
    const bool hasCurrent = request.currentRecord >= 0 && request.currentRecord < count;
    const tables::TableRecord current = hasCurrent ? rows.row(request.currentRecord) : tables::TableRecord{};

    switch (request.command) {
    case TagCommand::KeepNewest:
    case TagCommand::KeepOldest:
    case TagCommand::KeepLargest:
    case TagCommand::KeepSmallest:
    case TagCommand::KeepFirst:
        for (int32_t first = 0; first < count;) {
            const int32_t end = groupEnd(rows, first);
            keepOne(rows, request.command, first, end, states);
            first = end;
        }
        break;
    case TagCommand::Directory:
    case TagCommand::Tree:
        // Without a current row whose details were read there is no directory to compare with.
        if (!hasCurrent || !current.detailsKnown) break;
        for (int32_t i = 0; i < count; ++i) {
            const tables::TableRecord row = rows.row(i);
            if (!live(row) || !row.detailsKnown || row.reference) continue;
            const bool inside = request.command == TagCommand::Tree ? below(row.directory, current.directory)
                                                                    : row.directory == current.directory;
            if (inside) states[static_cast<size_t>(i)] = RowTagged;
        }
        break;
    case TagCommand::Pattern:
        if (!request.pattern) break;
        for (int32_t i = 0; i < count; ++i) {
            const tables::TableRecord row = rows.row(i);
            if (live(row) && !row.reference && request.pattern->matchesEither(row.name, row.realName))
                states[static_cast<size_t>(i)] = RowTagged;
        }
        break;
    case TagCommand::InvertGroup: {
        if (!hasCurrent) break;
        const int32_t end = groupEnd(rows, groupStart(rows, request.currentRecord));
        for (int32_t i = groupStart(rows, request.currentRecord); i < end; ++i) {
            RowState& state = states[static_cast<size_t>(i)];
            // A reference row can lose a tag here but not gain one.
            if (state == RowDeleted || (state == RowPlain && rows.row(i).reference)) continue;
            state = state == RowTagged ? RowPlain : RowTagged;
        }
        break;
    }
    case TagCommand::UntagAll:
        for (RowState& state : states)
            if (state == RowTagged) state = RowPlain;
        break;
    case TagCommand::KeepIdentical: {
        std::vector<int32_t> kept;
        for (int32_t first = 0; first < count;) {
            const int32_t end = groupEnd(rows, first);
            keepOneOfEachSet(rows, first, end, states, kept);
            first = end;
        }
        break;
    }
    // Comparing contents tags nothing, so the states go back unchanged.
    case TagCommand::Compare: break;
    }
    return states;
}

std::vector<bool> identicalCopies(const TagRows& rows) {
    const int32_t count = rows.count();
    std::vector<bool> copies(static_cast<size_t>(count), false);
    std::vector<int32_t> members;
    for (int32_t first = 0; first < count;) {
        const int32_t end = groupEnd(rows, first);
        members.assign(static_cast<size_t>(end - first) + 1, 0);
        // Entry 0 gathers the rows in no set and is ignored below. Sets 1, 1, 2 in a group give
        // counts of 2 and 1, so only the first two rows are copies; a set whose other rows are
        // deleted has no copy left.
        for (int32_t i = first; i < end; ++i) ++members[liveSet(rows.row(i), end - first)];
        for (int32_t i = first; i < end; ++i) {
            const uint32_t set = liveSet(rows.row(i), end - first);
            copies[static_cast<size_t>(i)] = set != 0 && members[set] > 1;
        }
        first = end;
    }
    return copies;
}

TagCounts countTags(const TagRows& rows) {
    TagCounts counts;
    for (bool copy : identicalCopies(rows)) counts.identicalFiles += copy ? 1 : 0;
    const int32_t count = rows.count();
    for (int32_t first = 0; first < count;) {
        const int32_t end = groupEnd(rows, first);
        int32_t liveRows = 0;
        int32_t tagged = 0;
        bool reference = false;
        for (int32_t i = first; i < end; ++i) {
            const tables::TableRecord row = rows.row(i);
            // Deleted rows don't count towards the group: with one deleted and two tagged rows,
            // both live rows are tagged and the group is full.
            if (!live(row)) continue;
            ++liveRows;
            reference = reference || row.reference;
            if (row.state != tables::StoredState::Tagged) continue;
            ++tagged;
            // A tagged row without details counts as a file but adds no bytes, so the total can be
            // lower than the real one.
            if (row.detailsKnown) counts.bytes += row.size;
        }
        counts.files += tagged;
        // A purge leaves a reference row's file, tagged or not.
        if (liveRows > 0 && tagged == liveRows && !reference) ++counts.fullGroups;
        first = end;
    }
    return counts;
}

} // namespace list
