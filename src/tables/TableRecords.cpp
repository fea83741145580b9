/*
 * Converts index and info records to and from their stored bytes, writes a build's temporary
 * files, and reads the finished tables. A build appends each file found, closes the temporary
 * files and reopens them to copy the details into new data; a reader calls openTables and then
 * takes rows in order or by number. Two working records carry state between calls, row_ for
 * reading and entry_ for writing, and bytes that a short read leaves out keep their earlier
 * values. The index file's position is the cursor for rows in order, so reads elsewhere in the
 * index put it back.
 */
#include "tables/TableRecords.h"

#include <algorithm>
#include <cstring>

#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "platform/AsciiCase.h"
#include "platform/ByteFields.h"
#include "tables/RecordDetails.h"
#include "tables/ReferenceDirectories.h"
#include "tables/TableCommit.h"
#include "tables/TablesLock.h"

namespace tables {

namespace {

// The length of a path stands in its own record, so a read asks for the longest one and needs no
// second read.
constexpr size_t PathRecordReadSize = 2 + FileEntry::PathTextSize;

} // namespace

// The fields are stored one by one rather than as a copy of the struct, so neither padding nor the
// host's byte order gets into the file.
void IndexRecord::encode(uint8_t out[Size]) const {
    std::memcpy(out, name, sizeof name);
    out[FlagOffset] = flag;
    writeLittle32(out + InfoOffsetOffset, infoOffset);
}

void IndexRecord::decode(const uint8_t in[Size]) {
    std::memcpy(name, in, sizeof name);
    // A name field without a terminator would run into the flag byte.
    if (!std::memchr(name, '\0', sizeof name)) name[sizeof name - 1] = '\0';
    flag = in[FlagOffset];
    infoOffset = readLittle32(in + InfoOffsetOffset);
}


// Time at 0, date at 2, size at 4, path offset at 8. The first eight bytes have the same order as
// those writeInfoRecord takes from a directory search.
void InfoRecord::encode(uint8_t out[Size]) const {
    writeLittle16(out, time);
    writeLittle16(out + 2, date);
    writeLittle32(out + 4, size);
    writeLittle32(out + 8, pathOffset);
}

void InfoRecord::decode(const uint8_t in[Size]) {
    time = readLittle16(in);
    date = readLittle16(in + 2);
    size = readLittle32(in + 4);
    pathOffset = readLittle32(in + 8);
}

DupeTableSet::DupeTableSet(const char* programPath)
    : programPath_(programPath ? programPath : ""),
      tempIndexFile_(fileio::pathBesideProgram(programPath, "DUPES_IDX.TMP").c_str()),
      tempDataFile_(fileio::pathBesideProgram(programPath, "DUPES_DAT.TMP").c_str()),
      tempIdentityFile_(fileio::pathBesideProgram(programPath, "DUPES_INO.TMP").c_str()),
      tempNameFile_(fileio::pathBesideProgram(programPath, "DUPES_LFN.TMP").c_str()),
      indexFile_(fileio::pathBesideProgram(programPath, "DUPES.IDX").c_str()),
      dataFile_(fileio::pathBesideProgram(programPath, "DUPES.DAT").c_str()),
      identityFile_(fileio::pathBesideProgram(programPath, "DUPES.INO").c_str()),
      nameFile_(fileio::pathBesideProgram(programPath, "DUPES.LFN").c_str()) {}

// True only when both index and data were opened for update. False doesn't mean that nothing is
// open: the tables may be open read-only, may be absent, or the lock may have been refused, which
// lockOutcome_ tells. The lock is held until the return, so the files, the sets and the log all
// come from the same tables.
bool DupeTableSet::openTables(bool forUpdate) {
    closeTables();
    TablesLock readers(programPath_.c_str(), TablesLock::Reading, readerWait_);
    lockOutcome_ = readers.outcome();
    if (!readers.mayRead()) return false;
    // Tables that can't be updated are still shown, read-only.
    const bool indexForUpdate = forUpdate && indexFile_.open("rb+") != 0;
    if (!indexForUpdate) indexFile_.open("rb");
    const bool dataForUpdate = forUpdate && dataFile_.open("rb+") != 0;
    if (!dataForUpdate) dataFile_.open("rb");
    identityFile_.open("rb");
    nameFile_.open("rb");
    // Identities that don't cover the index record for record, at either
    // width, are not the index's: deletes then go by size, date and time alone.
    const uint64_t indexSize = indexFile_.isOpen() ? indexFile_.size() : 0;
    // An index that ends in part of a record can't be matched either, so it gives width 0, which
    // makes readIdentity refuse every record.
    identityWidth_ = identityFile_.isOpen() && indexSize % IndexRecord::Size == 0
                         ? identityRecordWidth(identityFile_.size(), indexSize / IndexRecord::Size)
                         : 0;
    if (!identityWidth_) identityFile_.close();
    // Under the lock no commit is between its renames: a new index waiting
    // while the pair is not whole is one whose commit was killed.
    commitInterrupted_ =
        (!indexFile_.isOpen() || !dataFile_.isOpen()) &&
        !fileio::FileLookup(fileio::pathBesideProgram(programPath_.c_str(), tablecommit::NewIndexName).c_str(), dos::AnyFileMask).notFound();
    // The binding is kept beside the sets so that sets found later can be tied to the index opened
    // here, not to one put in place since.
    SetTableBinding binding;
    if (indexBinding(programPath_.c_str(), static_cast<uint32_t>(indexSize / IndexRecord::Size), binding)) {
        setBinding = binding;
        sets = readSetTable(programPath_.c_str(), binding);
    }
    log_ = readTablesLog(programPath_.c_str());
    dataSize_ = dataBytes();
    return indexForUpdate && dataForUpdate;
}

// Besides closing the files, this drops what was derived from them, so that openTables, which
// starts here, doesn't mix identities, sets or log of earlier tables with the new ones.
void DupeTableSet::closeTables() {
    indexFile_.close();
    dataFile_.close();
    identityFile_.close();
    nameFile_.close();
    rowData_.release();
    rowDataStale_ = true;
    identityWidth_ = 0;
    commitInterrupted_ = false;
    sets.clear();
    setBinding.reset();
    log_ = TablesLog{};
}

// One body serves both the open file and a ForwardReader, as it needs only readAt. The caller's
// record is left as it was when there are no identities or the read comes up short.
template <class Source>
bool DupeTableSet::readIdentity(Source& identities, uint32_t record, IdentityRecord& read) const {
    if (!identityWidth_) return false;
    uint8_t bytes[IdentityRecord::Size];
    const auto width = static_cast<uint16_t>(identityWidth_);
    if (identities.readAt(record * static_cast<uint32_t>(width), width, bytes) != width) return false;
    read.decode(bytes, width);
    return true;
}

bool DupeTableSet::recordIdentity(uint32_t record, dos::EntryIdentity& identity) {
    IdentityRecord read;
    if (!readIdentity(identityFile_, record, read)) return false;
    identity = read.identity;
    return true;
}

bool DupeTableSet::recordIdentity(ForwardReader& identities, uint32_t record, IdentityRecord& read) const {
    return readIdentity(identities, record, read);
}

// The records whose size doesn't fit the InfoRecord, as record number and whole size, in rising
// order of number because the file is read from front to back. Identities of another width give an
// empty list.
std::vector<std::pair<uint32_t, uint64_t>> DupeTableSet::largeSizes() {
    std::vector<std::pair<uint32_t, uint64_t>> large;
    if (identityWidth_ != IdentityRecord::Size) return large;
    // A read takes a 16-bit count, so a block is as many whole records as fit in 65,535 bytes.
    constexpr uint16_t BlockRecords = 0xFFFF / IdentityRecord::Size;
    std::vector<uint8_t> block(size_t{BlockRecords} * IdentityRecord::Size);
    const uint32_t records = identityFile_.size() / IdentityRecord::Size;
    for (uint32_t first = 0; first < records; first += BlockRecords) {
        const auto count = static_cast<uint16_t>(std::min<uint32_t>(BlockRecords, records - first));
        const auto bytes = static_cast<uint16_t>(count * IdentityRecord::Size);
        // A short read ends the search, and the sizes found so far are still returned.
        if (identityFile_.readAt(first * static_cast<uint32_t>(IdentityRecord::Size), bytes, block.data()) != bytes)
            break;
        IdentityRecord read;
        for (uint16_t i = 0; i < count; ++i) {
            read.decode(block.data() + size_t{i} * IdentityRecord::Size, IdentityRecord::Size);
            if (read.size > InfoRecord::LargestSize) large.emplace_back(first + i, read.size);
        }
    }
    return large;
}

// The identity is read only for a size at the cap, which spares other rows a read. When it can't
// be read, the cap itself is returned.
uint64_t DupeTableSet::recordSize(uint32_t record, uint32_t infoSize) {
    IdentityRecord read;
    // Below the cap the InfoRecord's size is whole.
    if (infoSize != InfoRecord::LargestSize || !readIdentity(identityFile_, record, read)) return infoSize;
    return wholeSize(infoSize, read);
}

uint32_t DupeTableSet::indexBytes() { return indexFile_.isOpen() ? indexFile_.size() : 0; }

uint32_t DupeTableSet::dataBytes() { return dataFile_.isOpen() ? dataFile_.size() : 0; }

// The position is put back so that a pass with readNextRow goes on at the row where it was.
bool DupeTableSet::readIndexFromStart(uint8_t* into, uint32_t bytes) {
    const uint32_t position = indexFile_.tell();
    const bool read = indexFile_.readFromStart(bytes, into);
    indexFile_.seek(position);
    return read;
}

// The data file's position needn't be put back, since the details are read at offsets of their
// own.
bool DupeTableSet::readDataFromStart(uint8_t* into, uint32_t bytes) { return dataFile_.readFromStart(bytes, into); }

uint16_t DupeTableSet::readIndexAt(uint32_t offset, uint16_t count, void* into) {
    const uint32_t position = indexFile_.tell();
    const uint16_t got = indexFile_.readAt(offset, count, into);
    indexFile_.seek(position);
    return got;
}

// Unlike writeFlag, this doesn't put the index position back; call readRowsFrom before going on
// with rows in order.
uint16_t DupeTableSet::writeIndexAt(uint32_t offset, uint16_t count, const void* from) {
    return indexFile_.writeAt(offset, count, from);
}

int DupeTableSet::flushIndex() { return indexFile_.flush(); }

// Overwrites the one flag byte in place, so the name and offset of the record aren't touched, and
// a pass over the rows can go on after it.
bool DupeTableSet::writeFlag(uint32_t record, uint8_t flag) {
    const uint32_t position = indexFile_.tell();
    const bool written = indexFile_.writeAt(record * static_cast<uint32_t>(IndexRecord::Size) + IndexRecord::FlagOffset,
                                            1, &flag) == 1;
    indexFile_.seek(position);
    return written;
}

// Sets the row that readNextRow returns next. Marking the row data stale makes that call fill
// rowData_ anew for the new pass.
void DupeTableSet::readRowsFrom(uint32_t record) {
    indexFile_.seek(record * static_cast<uint32_t>(IndexRecord::Size));
    rowDataStale_ = true;
}

// The name and directory point into row_, so the next row read changes them under the caller; copy
// what has to last longer. The set and the real name keep their defaults here.
TableRecord DupeTableSet::rowView(uint32_t record) {
    TableRecord view;
    view.name = std::string_view(row_.index.name, strnlen(row_.index.name, sizeof row_.index.name - 1));
    view.state = storedState(row_.index.flag);
    // After a short read row_ may still hold details of an earlier row. The view's date, time,
    // size and directory are filled in regardless, so a caller has to look at this flag before
    // using them.
    view.detailsKnown = detailsInside(row_.index.infoOffset, row_.info.pathOffset, row_.pathLength, dataSize_);
    view.date = row_.info.date;
    view.time = row_.info.time;
    view.size = recordSize(record, row_.info.size);
    view.directory = std::string_view(row_.pathText);
    view.reference = view.detailsKnown && liesInReference(view.directory, referenceDirectories());
    return view;
}

// Returns false only when the index gives no byte at all; a record cut short is completed from the
// previous row and still returned.
bool DupeTableSet::readNextRow(TableRecord& read) {
    // Taken before the read moves the position on: at an offset of twice the record size, this is
    // record 2.
    const uint32_t record = indexFile_.tell() / static_cast<uint32_t>(IndexRecord::Size);
    // What a short read leaves out keeps the working record's bytes.
    uint8_t bytes[IndexRecord::Size];
    row_.index.encode(bytes);
    uint8_t got[IndexRecord::Size];
    uint16_t count = indexFile_.read(IndexRecord::Size, got);
    if (count == 0) return false;
    std::memcpy(bytes, got, count);
    row_.index.decode(bytes);
    // The data is read at the first row of a pass rather than on opening, so a caller that reads
    // no rows doesn't pay for it.
    if (rowDataStale_) {
        rowData_.read(dataSize_);
        rowDataStale_ = false;
    }
    loadDetails(rowData_, row_.index.infoOffset, row_);
    read = rowView(record);
    return true;
}

// Moves the same cursor as readNextRow but leaves row_ alone, and takes whole records only.
bool DupeTableSet::readNextIndexRecord(IndexRecord& record) {
    uint8_t bytes[IndexRecord::Size];
    if (indexFile_.read(IndexRecord::Size, bytes) != IndexRecord::Size) return false;
    record.decode(bytes);
    return true;
}

// Leaves the cursor and rowData_ as they are, reading the details straight from the data file, so
// it can be called in the middle of a pass. It does overwrite row_, and with it the views handed
// out before.
bool DupeTableSet::readRecord(uint32_t record, TableRecord& read) {
    uint8_t bytes[IndexRecord::Size];
    if (readIndexAt(record * static_cast<uint32_t>(IndexRecord::Size), IndexRecord::Size, bytes) != IndexRecord::Size)
        return false;
    row_.index.decode(bytes);
    loadDetails(dataFile_, row_.index.infoOffset, row_);
    read = rowView(record);
    return true;
}

// For a caller that already has the index record and brings its own reader of the data. The record
// number serves only to look up the whole size.
TableRecord DupeTableSet::readDetails(ForwardReader& data, uint32_t record, const IndexRecord& index) {
    row_.index = index;
    loadDetails(data, index.infoOffset, row_);
    return rowView(record);
}

bool DupeTableSet::loadRealNames(RealNames& names, uint32_t count) { return names.load(nameFile_, count); }

// Follows infoOffset to the InfoRecord and its pathOffset to the path. Each is first encoded from
// the entry and then overlaid with the bytes read, so a read past the end changes nothing in the
// entry but the terminator and a length over the limit.
template <class Source>
void DupeTableSet::loadDetails(Source& file, uint32_t infoOffset, FileEntry& entry) {
    uint8_t info[InfoRecord::Size];
    entry.info.encode(info);
    uint8_t got[PathRecordReadSize];
    uint16_t count = file.readAt(infoOffset, InfoRecord::Size, got);
    std::memcpy(info, got, count);
    entry.info.decode(info);

    uint8_t path[PathRecordReadSize];
    writeLittle16(path, entry.pathLength);
    std::memcpy(path + 2, entry.pathText, FileEntry::PathTextSize);
    count = file.readAt(entry.info.pathOffset, PathRecordReadSize, got);
    std::memcpy(path, got, count);
    entry.pathLength = readLittle16(path);
    std::memcpy(entry.pathText, path + 2, FileEntry::PathTextSize);
    // Only 255 characters and the terminator fit the path text.
    if (entry.pathLength > FileEntry::MaxPathLength) entry.pathLength = FileEntry::MaxPathLength;
    entry.pathText[entry.pathLength] = '\0';
}

// Stops at the first file that can't be created; the ones before it are then already open.
bool DupeTableSet::createTempFiles() {
    return tempIndexFile_.open("wb") && tempDataFile_.open("wb") && tempIdentityFile_.open("wb") &&
           tempNameFile_.open("wb");
}

bool DupeTableSet::tempFilesFailed() const {
    return tempIndexFile_.hasWriteError() || tempDataFile_.hasWriteError() || tempIdentityFile_.hasWriteError() ||
           tempNameFile_.hasWriteError();
}

bool DupeTableSet::closeTempFiles() {
    // Errors are asked for before the files are closed, and each file is closed even when an
    // earlier one failed, which a chain of && would not do.
    bool complete = !tempFilesFailed();
    if (tempIndexFile_.close() != 0) complete = false;
    if (tempDataFile_.close() != 0) complete = false;
    if (tempIdentityFile_.close() != 0) complete = false;
    if (tempNameFile_.close() != 0) complete = false;
    return complete;
}

void DupeTableSet::removeTempFiles() {
    tempIndexFile_.remove();
    tempDataFile_.remove();
    tempIdentityFile_.remove();
    tempNameFile_.remove();
}

int DupeTableSet::appendFound(const char* directory, const dos::DirectorySearch& record, bool startOfFile) {
    const int pathWritten = writePathRecord(tempDataFile_, directory, startOfFile);
    writeIndexRecord(tempIndexFile_, record.name(), tempDataFile_.tell(), 0);
    writeInfoRecord(tempDataFile_, record);
    // Which file this is and its whole size (which the InfoRecord's 32 bits
    // may not hold), in the order of the temporary index: the tables' order
    // is made from it when they are written, never held in memory.
    IdentityRecord identity;
    dos::foundIdentity(record, identity.identity);
    // writeInfoRecord has just put this file's 32-bit size into entry_, which stands in when the
    // whole size isn't known.
    if (!dos::foundWholeSize(record, identity.size)) identity.size = entry_.info.size;
    uint8_t identityBytes[IdentityRecord::Size];
    identity.encode(identityBytes);
    tempIdentityFile_.write(IdentityRecord::Size, identityBytes);
    return pathWritten;
}

void DupeTableSet::appendRealName(const std::string& record) {
    tempNameFile_.write(static_cast<uint16_t>(record.size()), record.data());
}

bool DupeTableSet::openTempIndex() { return tempIndexFile_.open("rb") != 0; }

uint32_t DupeTableSet::tempIndexBytes() { return tempIndexFile_.size(); }

uint16_t DupeTableSet::readTempIndex(uint16_t count, void* into, void* staging) {
    return tempIndexFile_.readThrough(count, into, staging);
}

void DupeTableSet::closeTempIndex() { tempIndexFile_.close(); }

bool DupeTableSet::openTempCompanions() {
    return tempDataFile_.open("rb") && tempIdentityFile_.open("rb") && tempNameFile_.open("rb");
}

void DupeTableSet::closeTempCompanions() {
    tempDataFile_.close();
    tempIdentityFile_.close();
    tempNameFile_.close();
}

// Moves one record's details into another data file and changes the caller's index record to point
// to them. As in appendFound, the path is written first, which renews pathOffset, and the offset
// is taken just before the info record goes out.
bool DupeTableSet::copyDetails(ForwardReader& from, uint8_t* indexRecord, fileio::DiskFile& data, bool startOfFile) {
    loadDetails(from, IndexRecord::infoOffsetIn(indexRecord), entry_);
    writePathRecord(data, entry_.pathText, startOfFile);
    writeLittle32(indexRecord + IndexRecord::InfoOffsetOffset, data.tell());
    uint8_t info[InfoRecord::Size];
    entry_.info.encode(info);
    return data.write(InfoRecord::Size, info) == InfoRecord::Size && !data.hasWriteError();
}

// A null name is stored as an empty one, and a name too long for the field is cut to leave room
// for the terminator.
void DupeTableSet::writeIndexRecord(fileio::DiskFile& file, const char* name, uint32_t infoOffset, uint8_t flag) {
    // The bytes after the terminator stay what the working record held.
    size_t length = name ? strnlen(name, sizeof entry_.index.name - 1) : 0;
    if (length) std::memcpy(entry_.index.name, name, length);
    entry_.index.name[length] = '\0';
    entry_.index.flag = flag;
    entry_.index.infoOffset = infoOffset;
    uint8_t bytes[IndexRecord::Size];
    entry_.index.encode(bytes);
    file.write(IndexRecord::Size, bytes);
}

// Stores the pathOffset that entry_ holds at the moment, so writePathRecord must have run for the
// same file before.
void DupeTableSet::writeInfoRecord(fileio::DiskFile& file, const dos::DirectorySearch& record) {
    const uint8_t* timeDateSize = record.timeDateSize();
    entry_.info.time = readLittle16(timeDateSize);
    entry_.info.date = readLittle16(timeDateSize + 2);
    entry_.info.size = readLittle32(timeDateSize + 4);
    uint8_t bytes[InfoRecord::Size];
    entry_.info.encode(bytes);
    file.write(InfoRecord::Size, bytes);
}

// Only the directory written last is remembered, so files share a path record when they follow one
// another; a directory that comes back after another one is written again. Text beyond
// MaxPathLength is cut off.
int DupeTableSet::writePathRecord(fileio::DiskFile& file, const char* directory, bool startOfFile) {
    // The remembered offset belongs to the file written before and would point to the wrong place
    // in a new one.
    if (startOfFile) lastDirectory_ = LastDirectory{};
    if (!directory) directory = "";
    size_t length = strnlen(directory, FileEntry::MaxPathLength);
    // The first record of a data file always gets its own PathRecord, even
    // for an empty directory text.
    if (lastDirectory_.held && lastDirectory_.length == length &&
        std::memcmp(lastDirectory_.text, directory, length) == 0) {
        entry_.info.pathOffset = lastDirectory_.offset;
        return 0;
    }
    lastDirectory_.held = true;
    for (size_t i = 0; i < length; ++i) lastDirectory_.text[i] = asciiUpper(directory[i]);
    lastDirectory_.text[length] = '\0';
    lastDirectory_.length = length;
    // Taken before the write, while the position is still the start of this path record.
    lastDirectory_.offset = file.tell();

    std::memcpy(entry_.pathText, lastDirectory_.text, length + 1);
    entry_.pathLength = static_cast<uint16_t>(length);
    uint8_t bytes[2 + FileEntry::MaxPathLength];
    writeLittle16(bytes, entry_.pathLength);
    std::memcpy(bytes + 2, entry_.pathText, length);
    file.write(static_cast<uint16_t>(length + 2), bytes);
    entry_.info.pathOffset = lastDirectory_.offset;
    return 1;
}

} // namespace tables
