#pragma once
// DUPES.LFN: the real name of each file of DUPES.IDX, record for record in
// its order (and DUPES_LFN.TMP during a build, in scan order): a 16-bit
// little-endian length, then the name's bytes as the host spells them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/DiskFile.h"

namespace tables {

// A name as its record: the length, then the bytes (at most MaxNameLength).
constexpr size_t MaxNameLength = 255;
std::string realNameRecord(std::string_view name);
// Where each of count records begins in bytes; false unless the bytes are
// exactly count whole records.
bool splitRealNames(std::string_view bytes, uint32_t count, std::vector<uint32_t>& starts);

class RealNames {
public:
    // The whole of an open DUPES.LFN, kept when it holds a record for each
    // of count index records (else the names are unknown).
    bool load(fileio::DiskFile& file, uint32_t count);
    void clear();
    bool known() const { return !starts_.empty(); }
    // The name of record r; empty when unknown.
    std::string_view name(uint32_t record) const;

private:
    std::string bytes_;
    std::vector<uint32_t> starts_; // one per record and one past the end
};

} // namespace tables
