/*
 * Runs the search once, in the constructor; a null pattern counts as not found.
 */
#include "fileio/FileLookup.h"

namespace fileio {

FileLookup::FileLookup(const char* pattern, uint8_t attributeMask) {
    if (pattern) notFound_ = dos::findFirst(pattern, attributeMask, record_) == 0 ? 0 : 1;
}

} // namespace fileio
