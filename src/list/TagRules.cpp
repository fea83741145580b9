#include "list/TagRules.h"

namespace {

bool live(const TagRow& row) { return row.state != RowDeleted; }

// One past the last row of the group that starts at first.
int32_t groupEnd(const TagRows& rows, int32_t first) {
    const TagRow start = rows.row(first);
    int32_t end = first + 1;
    while (end < rows.count() && rows.row(end).name == start.name) ++end;
    return end;
}

int32_t groupStart(const TagRows& rows, int32_t record) {
    const TagRow row = rows.row(record);
    while (record > 0 && rows.row(record - 1).name == row.name) --record;
    return record;
}

uint32_t stampOf(const TagRow& row) { return static_cast<uint32_t>(row.date) << 16 | row.time; }

// Whether candidate is to be kept rather than the row kept so far: strictly
// better, so that of equal ones the first row stays.
bool keptBefore(TagCommand command, const TagRow& candidate, const TagRow& kept) {
    switch (command) {
    case TagCommand::KeepNewest: return stampOf(candidate) > stampOf(kept);
    case TagCommand::KeepOldest: return stampOf(candidate) < stampOf(kept);
    case TagCommand::KeepLargest: return candidate.size > kept.size;
    case TagCommand::KeepSmallest: return candidate.size < kept.size;
    default: return false;
    }
}

// The group's live rows the command decides on: all of them for F, those
// whose details were read for the others.
bool decidesOn(TagCommand command, const TagRow& row) {
    return live(row) && (command == TagCommand::KeepFirst || row.detailsKnown);
}

void keepOne(const TagRows& rows, TagCommand command, int32_t first, int32_t end, std::vector<RowState>& states) {
    int32_t kept = -1;
    TagRow keptRow;
    for (int32_t i = first; i < end; ++i) {
        const TagRow row = rows.row(i);
        if (!decidesOn(command, row)) continue;
        if (kept < 0 || keptBefore(command, row, keptRow)) {
            kept = i;
            keptRow = row;
        }
    }
    if (kept < 0) return;
    for (int32_t i = first; i < end; ++i)
        if (decidesOn(command, rows.row(i))) states[static_cast<size_t>(i)] = i == kept ? RowPlain : RowTagged;
}

bool below(std::string_view directory, std::string_view top) { return directory.substr(0, top.size()) == top; }

} // namespace

std::vector<RowState> tagStates(const TagRows& rows, const TagRequest& request) {
    const int32_t count = rows.count();
    std::vector<RowState> states(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) states[static_cast<size_t>(i)] = rows.row(i).state;
    const bool hasCurrent = request.currentRecord >= 0 && request.currentRecord < count;
    const TagRow current = hasCurrent ? rows.row(request.currentRecord) : TagRow{};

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
        if (!hasCurrent || !current.detailsKnown) break;
        for (int32_t i = 0; i < count; ++i) {
            const TagRow row = rows.row(i);
            if (!live(row) || !row.detailsKnown) continue;
            const bool inside = request.command == TagCommand::Tree ? below(row.directory, current.directory)
                                                                    : row.directory == current.directory;
            if (inside) states[static_cast<size_t>(i)] = RowTagged;
        }
        break;
    case TagCommand::Pattern:
        if (!request.pattern) break;
        for (int32_t i = 0; i < count; ++i) {
            const TagRow row = rows.row(i);
            if (live(row) && request.pattern->matchesEither(row.name, row.realName))
                states[static_cast<size_t>(i)] = RowTagged;
        }
        break;
    case TagCommand::InvertGroup: {
        if (!hasCurrent) break;
        const int32_t end = groupEnd(rows, groupStart(rows, request.currentRecord));
        for (int32_t i = groupStart(rows, request.currentRecord); i < end; ++i) {
            RowState& state = states[static_cast<size_t>(i)];
            if (state != RowDeleted) state = state == RowTagged ? RowPlain : RowTagged;
        }
        break;
    }
    case TagCommand::UntagAll:
        for (RowState& state : states)
            if (state == RowTagged) state = RowPlain;
        break;
    }
    return states;
}

TagCounts countTags(const TagRows& rows) {
    TagCounts counts;
    const int32_t count = rows.count();
    for (int32_t first = 0; first < count;) {
        const int32_t end = groupEnd(rows, first);
        int32_t liveRows = 0;
        int32_t tagged = 0;
        for (int32_t i = first; i < end; ++i) {
            const TagRow row = rows.row(i);
            if (!live(row)) continue;
            ++liveRows;
            if (row.state != RowTagged) continue;
            ++tagged;
            if (row.detailsKnown) counts.bytes += row.size;
        }
        counts.files += tagged;
        if (liveRows > 0 && tagged == liveRows) ++counts.fullGroups;
        first = end;
    }
    return counts;
}
