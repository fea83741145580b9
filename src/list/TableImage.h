#pragma once
// The whole of DUPES.IDX (and, when a command needs them, the details in
// DUPES.DAT) held in memory for one command over every record: read in large
// blocks, and the flag bytes it changes written back in the same blocks, in
// one pass. A pass that fails part-way can be undone.
#include <cstdint>
#include <string>
#include <vector>

#include "list/TagRules.h"
#include "tables/SetTable.h"
#include "tables/RealNames.h"
#include "tables/TableRecords.h"

namespace list {

class TableImage : public TagRows {
public:
    TableImage() = default;
    ~TableImage() override;
    TableImage(const TableImage&) = delete;
    TableImage& operator=(const TableImage&) = delete;

    // At most records records of the index file from its start; false when
    // the memory can't be had or the file can't be read (the image is then
    // empty). A file shorter than that gives the records it holds.
    bool loadIndex(tables::DupeTableSet& tables, int32_t records);
    // The whole data file; false when the memory can't be had or the file
    // can't be read: every record's details are then unknown.
    bool loadData(tables::DupeTableSet& tables);
    // The whole sizes of 4 GiB and more that the tables' DUPES.INO holds,
    // which row() gives the records whose data hold the largest 32-bit size.
    void loadWholeSizes(tables::DupeTableSet& tables) { wholeSizes_ = tables.largeSizes(); }

    // The reference directories whose rows row() marks as such.
    void setReferences(const std::vector<std::string>& references) { references_ = references; }
    // The sets of identical contents row() gives each record (none where
    // sets holds no record for it); sets must outlive the image's use.
    void setSets(const std::vector<tables::SetRecord>* sets) { sets_ = sets; }

    int32_t count() const override { return count_; }
    // The real names the rows give too (W matches them); none by default.
    void setRealNames(const tables::RealNames* names) { realNames_ = names; }
    tables::TableRecord row(int32_t record) const override;

    // Gives every record the stored state of states (one a record) and
    // writes the blocks that changed; true when they all were written and
    // flushed. False: the blocks up to the failed one may be changed on disk,
    // and undo puts them back.
    bool store(tables::DupeTableSet& tables, const std::vector<RowState>& states);
    // The records as they were before store, written again over what store
    // tried (to a stream opened again, which holds nothing of the failed
    // writes); true when reading them back shows the file as it was.
    bool undo(tables::DupeTableSet& tables);

private:
    void release();
    uint8_t* recordAt(int32_t record) const;

    std::vector<std::string> references_;
    const std::vector<tables::SetRecord>* sets_ = nullptr;
    uint8_t* index_ = nullptr;
    int32_t count_ = 0;
    uint8_t* data_ = nullptr;
    const tables::RealNames* realNames_ = nullptr;
    uint32_t dataSize_ = 0;
    // Record and whole size of each record of 4 GiB and more, by record.
    std::vector<std::pair<uint32_t, uint64_t>> wholeSizes_;
    // What store changed: the flag bytes before it, and the blocks it tried.
    std::vector<uint8_t> oldFlags_;
    int32_t blocksTried_ = 0;
};

} // namespace list
