#pragma once
// The records of the duplicate table files, read and written byte by byte in
// little-endian order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fileio/DiskFile.h"
#include "platform/ByteFields.h"
#include "platform/DosServices.h"
#include "tables/IdentityRecord.h"
#include "tables/PathBuffer.h"
#include "tables/RealNames.h"
#include "tables/SetTable.h"
#include "tables/StoredState.h"
#include "tables/TableRecord.h"
#include "tables/ForwardReader.h"
#include "tables/HeldFile.h"
#include "tables/TablesLock.h"
#include "tables/TablesLog.h"

namespace tables {

struct IndexRecord {
    static constexpr size_t Size = 18;
    char name[13] = {};       // zero-terminated 8.3 name
    uint8_t flag = 0;         // a StoredState (StoredState.h)
    uint32_t infoOffset = 0;  // of the InfoRecord in the paired data file

    void encode(uint8_t out[Size]) const;
    void decode(const uint8_t in[Size]);

    // The fields of a record's bytes where they lie, for a table read whole
    // into memory and a flag written in place.
    static constexpr size_t FlagOffset = 13;
    static constexpr size_t InfoOffsetOffset = 14;
    static StoredState stateIn(const uint8_t* record) { return storedState(record[FlagOffset]); }
    static uint32_t infoOffsetIn(const uint8_t* record) { return readLittle32(record + InfoOffsetOffset); }
    // A record the sift dropped from the build's buffer has an empty name.
    static void drop(uint8_t* record) { record[0] = 0; }
    static bool dropped(const uint8_t* record) { return record[0] == 0; }
};

struct InfoRecord {
    static constexpr size_t Size = 12;
    // The size a file of 4 GiB and more has here: its whole size is in DUPES.INO.
    static constexpr uint32_t LargestSize = 0xFFFFFFFF;
    // The size this record holds of a file of size bytes.
    static uint32_t heldSize(uint64_t size) { return size < LargestSize ? static_cast<uint32_t>(size) : LargestSize; }
    uint16_t time = 0;        // packed DOS time
    uint16_t date = 0;        // packed DOS date
    uint32_t size = 0;
    uint32_t pathOffset = 0;  // of the PathRecord in the same data file

    void encode(uint8_t out[Size]) const;
    void decode(const uint8_t in[Size]);
};

// One table record with its details, as a reader holds it to read them into.
struct FileEntry {
    static constexpr size_t PathTextSize = FullPathSize;
    static constexpr uint16_t MaxPathLength = FullPathSize - 1;
    IndexRecord index;
    InfoRecord info;
    uint16_t pathLength = 0;
    char pathText[PathTextSize] = {}; // zero-terminated directory, ending with a backslash
};


// The table files of the program's directory: DUPES_IDX.TMP, DUPES_DAT.TMP,
// DUPES_INO.TMP, DUPES_LFN.TMP, DUPES.IDX, DUPES.DAT, DUPES.INO
// (IdentityRecord.h) and DUPES.LFN, named and closed, read and written only
// through the calls below.
class DupeTableSet {
    std::string programPath_; // first: the names below are made from it

public:
    explicit DupeTableSet(const char* programPath);
    const char* programPath() const { return programPath_.c_str(); }

    // The reference directories of the open tables' build (its DUPES.LOG).
    const std::vector<std::string>& referenceDirectories() const { return log_.referenceDirectories; }
    // The sets of identical contents found in them (DUPES.SET), one a
    // record; empty when none were.
    std::vector<SetRecord> sets;
    // The open DUPES.IDX as DUPES.SET is bound to it; none when it has no
    // identity. New sets go in only while that index is still in place.
    std::optional<SetTableBinding> setBinding;

    // Opens DUPES.IDX, DUPES.DAT and DUPES.INO of one build together: no
    // commit renames them meanwhile (TablesLock.h). With forUpdate, for
    // update when both tables allow it (true then), else for reading (for
    // a reader that writes nothing). DUPES.INO stays open only when it
    // covers the index record for record, at either width (IdentityRecord.h).
    // Only under the tables' lock (or where none can be had), waiting for it
    // as the reader's wait says (none set: as long as it takes).
    bool openTables(bool forUpdate = true);
    void closeTables();
    void setReaderWait(ReaderWait* wait) { readerWait_ = wait; }
    // What the last openTables found of the lock: the tables stay closed
    // unless it let them be read.
    TablesLock::Outcome lockOutcome() const { return lockOutcome_; }
    // Whether the last openTables found the pair not whole and a commit's
    // new index waiting: a killed commit, which a start finishes.
    bool commitInterrupted() const { return commitInterrupted_; }
    // The identity DUPES.INO records for index record r; false without one.
    bool recordIdentity(uint32_t record, dos::EntryIdentity& identity);
    // Its DUPES.INO record, read through identities (of identityReader());
    // false without one.
    bool recordIdentity(ForwardReader& identities, uint32_t record, IdentityRecord& read) const;
    // The size in bytes of the file of index record r whose InfoRecord holds
    // infoSize: 4 GiB and more as DUPES.INO has it, where it has it.
    uint64_t recordSize(uint32_t record, uint32_t infoSize);
    // The records DUPES.INO gives a size of 4 GiB and more, with it, in
    // record order: one sequential read of the file.
    std::vector<std::pair<uint32_t, uint64_t>> largeSizes();
    // Whether DUPES.INO is open, with a record for each index record.
    bool identitiesKnown() const { return identityWidth_ != 0; }
    // What DUPES.LOG of the open tables' build says (read with them).
    const TablesLog& log() const { return log_; }

    // Whether DUPES.IDX and DUPES.DAT are both open.
    bool tablesOpen() const { return indexFile_.isOpen() && dataFile_.isOpen(); }
    // The open tables' lengths in bytes; 0 for one that is not open.
    uint32_t indexBytes();
    uint32_t dataBytes();
    // The first bytes of DUPES.IDX or DUPES.DAT, read in blocks from the
    // start; false when the file ends first. The rows' reading position stays.
    bool readIndexFromStart(uint8_t* into, uint32_t bytes);
    bool readDataFromStart(uint8_t* into, uint32_t bytes);
    // As DiskFile::readAt on DUPES.IDX; the rows' reading position stays.
    uint16_t readIndexAt(uint32_t offset, uint16_t count, void* into);
    // Index bytes written in place, as DiskFile::writeAt and flush.
    uint16_t writeIndexAt(uint32_t offset, uint16_t count, const void* from);
    int flushIndex();
    // Only the flag byte of index record r changes; the rows' reading
    // position stays. False when it could not be written.
    bool writeFlag(uint32_t record, uint8_t flag);
    // The rows are read from index record r on, one by one; their details
    // come from DUPES.DAT as it is when the first of them is read.
    void readRowsFrom(uint32_t record);
    // The records below are read into one record of the set's, which the
    // view's name and directory point into until the next of these reads:
    // short reads leave the rest of it as it was, and a view has the date,
    // time and size read even when its details are not known.
    // The next row with its details; false at the end of the index.
    bool readNextRow(TableRecord& read);
    // The next row's IndexRecord alone; false unless it was read whole.
    bool readNextIndexRecord(IndexRecord& record);
    // Index record r with its details; false when the record can't be read
    // whole. The rows' reading position stays.
    bool readRecord(uint32_t record, TableRecord& read);
    // Index record r as index holds it, with its details read through data.
    TableRecord readDetails(ForwardReader& data, uint32_t record, const IndexRecord& index);
    // Readers of offsets that mostly go forward, of DUPES.DAT and DUPES.INO.
    ForwardReader dataReader() { return ForwardReader(dataFile_); }
    ForwardReader identityReader() { return ForwardReader(identityFile_); }
    // The real names of the first count records, from DUPES.LFN when it is open.
    bool loadRealNames(RealNames& names, uint32_t count);
    // The build's temporary files, written in scan order: made empty for a
    // scan (false when one can't be), closed after it (false when a write,
    // a flush or a close failed), and removed.
    bool createTempFiles();
    bool closeTempFiles();
    void removeTempFiles();
    // Whether a write to one of them has failed since they were made.
    bool tempFilesFailed() const;
    // A found file of directory appended to them: its PathRecord (startOfFile
    // for the first), InfoRecord, IndexRecord, identity and whole size; 1
    // when a PathRecord was written, 0 when the remembered one was reused.
    int appendFound(const char* directory, const dos::DirectorySearch& record, bool startOfFile);
    // Its real name's record (RealNames.h), after it.
    void appendRealName(const std::string& record);
    // The temporary index read back: opened, its length, its bytes in
    // order through staging (as DiskFile::readThrough), closed.
    bool openTempIndex();
    uint32_t tempIndexBytes();
    uint16_t readTempIndex(uint16_t count, void* into, void* staging);
    void closeTempIndex();
    // The other three opened for reading and closed again.
    bool openTempCompanions();
    void closeTempCompanions();
    ForwardReader tempDataReader() { return ForwardReader(tempDataFile_); }
    // Readers of the scan's identities and real names, for the copies that
    // put them in the tables' order.
    ForwardReader tempIdentityReader() { return ForwardReader(tempIdentityFile_); }
    ForwardReader tempNameReader() { return ForwardReader(tempNameFile_); }
    // The details of a temporary IndexRecord (its bytes, where the build
    // holds them) copied to data, its PathRecord first (startOfFile for the
    // first), and its offset set to where the InfoRecord goes there; false
    // when the InfoRecord could not be written.
    bool copyDetails(ForwardReader& from, uint8_t* indexRecord, fileio::DiskFile& data, bool startOfFile);

    // The tables' own names, as messages name them.
    const char* indexName() const { return indexFile_.baseName(); }
    const char* dataName() const { return dataFile_.baseName(); }
    const char* identityName() const { return identityFile_.baseName(); }
    // Records written to a file of the writer's, such as a build's new table.
    void writeIndexRecord(fileio::DiskFile& indexFile, const char* name, uint32_t infoOffset, uint8_t flag);
    void writeInfoRecord(fileio::DiskFile& dataFile, const dos::DirectorySearch& record);
    // 1 when a PathRecord was written, 0 when the remembered one was reused.
    int writePathRecord(fileio::DiskFile& dataFile, const char* directory, bool startOfFile);

private:
    fileio::DiskFile tempIndexFile_;
    fileio::DiskFile tempDataFile_;
    fileio::DiskFile tempIdentityFile_;
    fileio::DiskFile tempNameFile_; // DUPES_LFN.TMP: the real names in scan order (RealNames.h)
    fileio::DiskFile indexFile_;
    fileio::DiskFile dataFile_;
    fileio::DiskFile identityFile_;
    fileio::DiskFile nameFile_; // DUPES.LFN, opened with the tables for reading when there is one
    size_t identityWidth_ = 0; // of DUPES.INO's records; 0 while it is not open
    template <class Source>
    bool readIdentity(Source& identities, uint32_t record, IdentityRecord& read) const;
    ReaderWait* readerWait_ = nullptr;
    TablesLock::Outcome lockOutcome_ = TablesLock::Outcome::Held;
    bool commitInterrupted_ = false;
    TablesLog log_;
    // The last PathRecord this set wrote; emptied when a data file is started,
    // so an offset is only reused within the file it belongs to.
    struct LastDirectory {
        bool held = false;
        size_t length = 0; // of text
        char text[FileEntry::PathTextSize] = {};
        uint32_t offset = 0;
    };
    LastDirectory lastDirectory_;
    // The record the readers above read into, and the data file's length
    // their details must lie inside, taken when the tables are opened.
    FileEntry row_;
    uint32_t dataSize_ = 0;
    // DUPES.DAT for the rows, read once for each run of them.
    HeldFile rowData_{dataFile_};
    bool rowDataStale_ = true;
    TableRecord rowView(uint32_t record);
    // The record the writers below build, one field after another; bytes
    // they don't set stay what it held.
    FileEntry entry_;

    template <class Source>
    void loadDetails(Source& dataFile, uint32_t infoOffset, FileEntry& entry);
};

} // namespace tables
