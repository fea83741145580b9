#pragma once
// One directory search for a name or pattern; only the first match counts.
#include <cstdint>

#include "platform/DosServices.h"

namespace fileio {

class FileLookup {
public:
    FileLookup(const char* pattern, uint8_t attributeMask);
    bool notFound() const { return notFound_ != 0; }
    const dos::DirectorySearch& record() const { return record_; }

private:
    dos::DirectorySearch record_;
    uint16_t notFound_ = 1;
};

} // namespace fileio
