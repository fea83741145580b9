/*
 * Turns a record of removals into bytes and back. The encoder appends each file's fixed fields and
 * then its two texts; the decoder reads them in the same order through a Cursor, whose first
 * failed read makes the later ones fail. A change of layout has to be made on both sides at once.
 */
#include "platform/dos/RemovalRecord.h"

#include <cstring>

#include "platform/ByteFields.h"

namespace dosfs {

namespace {

constexpr char Magic[] = "TWINHUNT REMOVALS 1\n";
// Without the terminating null, which isn't written.
constexpr size_t MagicSize = sizeof Magic - 1;
// 29 bytes: row at 0, identity flag at 4, device at 5, inode at 13, size at 21, date at 25, time
// at 27. Both functions below use these offsets.
constexpr size_t FixedFileSize = 4 + 1 + 8 + 8 + 4 + 2 + 2;
// In place of a directory's length: the directory of the file before.
constexpr uint32_t SameDirectory = 0xFFFFFFFF;

void put(std::string& out, const uint8_t* bytes, size_t size) { out.append(reinterpret_cast<const char*>(bytes), size); }

void put32(std::string& out, uint32_t value) {
    uint8_t bytes[4];
    writeLittle32(bytes, value);
    put(out, bytes, sizeof bytes);
}

void putText(std::string& out, const std::string& text) {
    put32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Reads forward through the bytes; every read fails once one ran past the end.
class Cursor {
public:
    explicit Cursor(const std::string& bytes) : bytes_(bytes) {}
    const uint8_t* take(size_t size) {
        // Compared with what is left rather than as at_ + size, which could wrap. at_ never passes
        // the end, so the subtraction can't.
        if (!ok_ || bytes_.size() - at_ < size) {
            ok_ = false;
            return nullptr;
        }
        const auto* here = reinterpret_cast<const uint8_t*>(bytes_.data() + at_);
        at_ += size;
        return here;
    }
    // previous: what SameDirectory stands for, or null where it can't.
    bool text(std::string& out, const std::string* previous = nullptr) {
        const uint8_t* length = take(4);
        if (length && previous && readLittle32(length) == SameDirectory) {
            out = *previous;
            return true;
        }
        // A length of 0 still gives a pointer that isn't null, so an empty text counts as read.
        const uint8_t* bytes = length ? take(readLittle32(length)) : nullptr;
        if (bytes) out.assign(reinterpret_cast<const char*>(bytes), readLittle32(length));
        return bytes != nullptr;
    }
    bool atEnd() const { return ok_ && at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

} // namespace

std::string encodeRemovalRecord(const RemovalRecord& record) {
    std::string out(Magic, MagicSize);
    out += static_cast<char>(record.trash ? 1 : 0);
    put32(out, static_cast<uint32_t>(record.files.size()));
    // Points into record.files, which stays unchanged here. Files in /a, /a, /b are written as /a,
    // the marker, /b.
    const std::string* previous = nullptr;
    for (const RecordedRemoval& file : record.files) {
        uint8_t fixed[FixedFileSize];
        writeLittle32(fixed, file.row);
        fixed[4] = file.listed.identityKnown ? 1 : 0;
        writeLittle64(fixed + 5, file.listed.identity.device);
        writeLittle64(fixed + 13, file.listed.identity.inode);
        writeLittle32(fixed + 21, file.listed.size);
        writeLittle16(fixed + 25, file.listed.date);
        writeLittle16(fixed + 27, file.listed.time);
        put(out, fixed, sizeof fixed);
        // A purge takes the files of a directory one after another.
        if (previous && *previous == file.directory) put32(out, SameDirectory);
        else putText(out, file.directory);
        putText(out, file.hostName);
        previous = &file.directory;
    }
    return out;
}

// On false the record may already hold the flag and some files, so it is of use only after true.
bool decodeRemovalRecord(const std::string& bytes, RemovalRecord& record) {
    Cursor cursor(bytes);
    const uint8_t* magic = cursor.take(MagicSize);
    if (!magic || std::memcmp(magic, Magic, MagicSize) != 0) return false;
    const uint8_t* header = cursor.take(5);
    if (!header || header[0] > 1) return false;
    record.trash = header[0] == 1;
    const uint32_t count = readLittle32(header + 1);
    record.files.clear();
    // Nothing is reserved for the count: one too large for the bytes ends at the first read past
    // their end.
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* fixed = cursor.take(FixedFileSize);
        if (!fixed || fixed[4] > 1) return false;
        RecordedRemoval file;
        file.row = readLittle32(fixed);
        file.listed.identityKnown = fixed[4] == 1;
        file.listed.identity = {readLittle64(fixed + 5), readLittle64(fixed + 13)};
        file.listed.size = readLittle32(fixed + 21);
        file.listed.date = readLittle16(fixed + 25);
        file.listed.time = readLittle16(fixed + 27);
        // Null for the first file, where the marker is then taken as a length. The pointer is used
        // before push_back, which may move the files.
        const std::string* previous = record.files.empty() ? nullptr : &record.files.back().directory;
        if (!cursor.text(file.directory, previous) || !cursor.text(file.hostName)) return false;
        record.files.push_back(std::move(file));
    }
    // Bytes left over after the last file also make the record invalid.
    return cursor.atEnd();
}

} // namespace dosfs
