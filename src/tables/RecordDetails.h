#pragma once
// Whether the details of an index record can be trusted: its InfoRecord and
// its PathRecord lie whole inside the data file, and the directory fits a
// row's path (DirectoryPathSize). Details outside are another file's bytes.
#include <cstdint>

bool detailsInside(uint32_t infoOffset, uint32_t pathOffset, uint16_t pathLength, uint64_t dataSize);
