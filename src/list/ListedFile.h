#pragma once
// Whether the file at a path is still the one a row of the tables shows: a
// look-up of the path made now must report the size, date and time the build
// recorded. A file replaced, rewritten or touched since then is another
// file as far as a delete is concerned.
#include "tables/TableRecords.h"

enum class ListedFile {
    Same,     // still the file the row shows
    Gone,     // nothing by that name (or on that path) any more
    Changed,  // something else has the name now
};

ListedFile listedFile(const char* path, const InfoRecord& recorded);
