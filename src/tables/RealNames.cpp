/*
 * Builds and reads length-prefixed name records. load takes the whole file into bytes_,
 * splitRealNames checks it and notes where records start, and name cuts its result from between
 * two starts. The views returned point into bytes_, so load and clear invalidate them.
 */
#include "tables/RealNames.h"

#include "platform/ByteFields.h"

namespace tables {

std::string realNameRecord(std::string_view name) {
    if (name.size() > MaxNameLength) name = name.substr(0, MaxNameLength);
    std::string record(2, '\0');
    writeLittle16(reinterpret_cast<uint8_t*>(record.data()), static_cast<uint16_t>(name.size()));
    record += name;
    return record;
}

// Names of 3 and 5 bytes give starts 0, 5 and 12, and bytes must be exactly 12 long.
bool splitRealNames(std::string_view bytes, uint32_t count, std::vector<uint32_t>& starts) {
    starts.clear();
    starts.reserve(static_cast<size_t>(count) + 1);
    size_t at = 0;
    for (uint32_t r = 0; r < count; ++r) {
        if (bytes.size() - at < 2) return false;
        const size_t length = readLittle16(reinterpret_cast<const uint8_t*>(bytes.data() + at));
        if (length > MaxNameLength || bytes.size() - at - 2 < length) return false;
        starts.push_back(static_cast<uint32_t>(at));
        at += 2 + length;
    }
    starts.push_back(static_cast<uint32_t>(at));
    return at == bytes.size();
}

bool RealNames::load(fileio::DiskFile& file, uint32_t count) {
    clear();
    if (!file.isOpen() || count == 0) return false;
    const uint32_t size = file.size();
    bytes_.resize(size);
    if (!file.readFromStart(size, bytes_.data()) || !splitRealNames(bytes_, count, starts_)) {
        // A failed split may leave some starts behind, which known() would take for loaded names.
        clear();
        return false;
    }
    return true;
}

void RealNames::clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    starts_.clear();
}

std::string_view RealNames::name(uint32_t record) const {
    if (record + 1 >= starts_.size()) return {};
    const uint32_t at = starts_[record];
    return std::string_view(bytes_).substr(at + 2, starts_[record + 1] - at - 2);
}

} // namespace tables
