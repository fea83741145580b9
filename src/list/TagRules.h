#pragma once
// What the tag menu's commands make of the rows of a table, and the counts
// the menu shows. A group is a run of rows with the same name. Deleted rows
// are never tagged or untagged; a row whose details could not be read is
// left alone by the commands that need them (N, O, L, S, D, T). A reference
// row (its file in a reference directory) is never tagged: in its group the
// keep-one commands keep every reference row and tag the other live files.
#include <cstdint>
#include <string_view>
#include <vector>

#include "list/NamePattern.h"
#include "list/RowState.h"
#include "list/TagCommand.h"
#include "tables/TableRecord.h"

namespace list {

// The rows of a table, read through one call a row.
class TagRows {
public:
    virtual ~TagRows() = default;
    virtual int32_t count() const = 0;
    virtual tables::TableRecord row(int32_t record) const = 0;
};

struct TagRequest {
    TagCommand command = TagCommand::UntagAll;
    int32_t currentRecord = 0;         // D, T and I act around it
    const NamePattern* pattern = nullptr; // W
};

// The stored state of every row after the command.
std::vector<RowState> tagStates(const TagRows& rows, const TagRequest& request);

struct TagCounts {
    int64_t files = 0;      // tagged rows
    uint64_t bytes = 0;     // their sizes
    int64_t fullGroups = 0; // groups with live files, every one of them tagged (none a reference row)
    int64_t identicalFiles = 0; // live files with an identical copy of their name
};

TagCounts countTags(const TagRows& rows);
// Per row: whether it is live and another live row of its group is in its
// set of identical contents.
std::vector<bool> identicalCopies(const TagRows& rows);

} // namespace list
