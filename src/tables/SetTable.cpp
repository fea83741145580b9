/*
 * Turns set records into bytes and back, and moves them between memory and DUPES.SET. The reader
 * checks the file's length, then the device, inode and count in its header, before it takes a
 * single record. The writer builds the whole image in memory, writes it under the new name, and
 * swaps it in under the renaming lock once it has looked up the index again. A mismatch on reading
 * gives an empty vector, so a caller sees a stale table just as it sees a missing one.
 */
#include "tables/SetTable.h"

#include "fileio/DiskFile.h"
#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "platform/ByteFields.h"
#include "tables/TableCommit.h"
#include "tables/TablesLock.h"

namespace tables {

namespace {

// Pieces of one transfer.
constexpr size_t Piece = 0x8000;

// The sets are renamed in only if no other program keeps the lock long
// (flock(1), say): the comparison then ends, its sets not kept, rather
// than waiting on without a word.
class BriefWait : public ReaderWait {
public:
    uint32_t patience() const override { return 2'000; }
    bool waitOn() override { return false; }
    void waitEnded() override {}
};

// A file already gone counts as removed, because all the caller needs is that the name is free.
bool removedIfThere(const std::string& path) {
    const int status = dos::deleteOwnFile(path.c_str());
    return status == 0 || status == dos::ErrorFileNotFound;
}

} // namespace

// Device at 0, inode at 8, count at 16, records from 20 on: three records make 20 + 3 * 5 = 35
// bytes. The count comes from the binding but the length from the vector, so both must agree;
// writeSetTable checks that first.
std::vector<uint8_t> encodeSetTable(const SetTableBinding& binding, const std::vector<SetRecord>& records) {
    std::vector<uint8_t> bytes(SetTableHeaderSize + records.size() * SetRecordSize);
    writeLittle64(bytes.data(), binding.index.device);
    writeLittle64(bytes.data() + 8, binding.index.inode);
    writeLittle32(bytes.data() + 16, binding.records);
    uint8_t* at = bytes.data() + SetTableHeaderSize;
    for (const SetRecord& record : records) {
        writeLittle32(at, record.set);
        at[4] = record.compared ? 1 : 0;
        at += SetRecordSize;
    }
    return bytes;
}

std::vector<SetRecord> decodeSetTable(const std::vector<uint8_t>& bytes, const SetTableBinding& binding) {
    // The length has to be checked before the header is read, as a shorter vector would be read
    // past its end.
    if (bytes.size() != SetTableHeaderSize + size_t{binding.records} * SetRecordSize) return {};
    if (readLittle64(bytes.data()) != binding.index.device || readLittle64(bytes.data() + 8) != binding.index.inode ||
        readLittle32(bytes.data() + 16) != binding.records)
        return {};
    std::vector<SetRecord> records(binding.records);
    const uint8_t* at = bytes.data() + SetTableHeaderSize;
    for (SetRecord& record : records) {
        record.set = readLittle32(at);
        record.compared = at[4] == 1;
        at += SetRecordSize;
    }
    return records;
}

bool indexBinding(const char* programPath, uint32_t records, SetTableBinding& binding) {
    const fileio::FileLookup index(fileio::pathBesideProgram(programPath, "DUPES.IDX").c_str(), dos::AnyFileMask);
    if (index.notFound() || !dos::foundIdentity(index.record(), binding.index)) return false;
    binding.records = records;
    return true;
}

std::vector<SetRecord> readSetTable(const char* programPath, const SetTableBinding& binding) {
    fileio::DiskFile file(fileio::pathBesideProgram(programPath, SetTableName).c_str());
    if (!file.open("rb")) return {};
    const uint64_t size = file.size();
    // A file of another length is turned away before a buffer is allocated for it.
    if (size != SetTableHeaderSize + uint64_t{binding.records} * SetRecordSize) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!file.readFromStart(static_cast<uint32_t>(size), bytes.data())) return {};
    return decodeSetTable(bytes, binding);
}

bool writeSetTable(const char* programPath, const SetTableBinding& binding, const std::vector<SetRecord>& records) {
    if (records.size() != binding.records) return false;
    const std::vector<uint8_t> bytes = encodeSetTable(binding, records);
    const std::string newName = fileio::pathBesideProgram(programPath, tablecommit::newNameOf(SetTableName).c_str());
    const std::string name = fileio::pathBesideProgram(programPath, SetTableName);
    fileio::DiskFile file(newName.c_str());
    if (!file.open("wb")) return false;
    bool written = true;
    // A write takes a 16-bit count, which a piece of 32,768 bytes fits. A table of 8,000 records
    // has 40,020 bytes and goes out as 32,768 and 7,252.
    for (size_t at = 0; at < bytes.size() && written; at += Piece) {
        const auto count = static_cast<uint16_t>(std::min(Piece, bytes.size() - at));
        written = file.write(count, bytes.data() + at) == count;
    }
    written = !file.hasWriteError() && file.close() == 0 && written;
    if (written) {
        // Renamed in while no reader opens the tables; a rename doesn't
        // replace, so the old one goes first.
        BriefWait wait;
        const TablesLock readers(programPath, TablesLock::Renaming, &wait);
        // Tables another program put in place meanwhile have other records.
        SetTableBinding now;
        // The order matters: the old table is deleted only after the lock and the index have been
        // checked, so a refusal by either leaves it alone.
        written = readers.outcome() != TablesLock::Outcome::HeldElsewhere &&
                  indexBinding(programPath, binding.records, now) && now.index == binding.index &&
                  removedIfThere(name) && dos::renameFile(newName.c_str(), name.c_str()) == 0;
    }
    if (!written) removedIfThere(newName);
    return written;
}

} // namespace tables
