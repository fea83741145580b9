#pragma once
// The tables as text for other programs (--list): one line a record, as
// tab-separated columns under a header line or as one JSON object a line.
#include <cstdint>
#include <string>

#include "list/RowState.h"

namespace list {

enum class ListFormat { Text, Json };

// One record as it is listed.
struct ListedRecord {
    int64_t group = 1;        // name groups counted from 1
    RowState state = RowPlain; // RowReference for a file in a reference directory
    bool detailsKnown = true; // size, modified and the directory were read
    uint64_t size = 0;
    uint16_t date = 0;        // packed DOS date and time
    uint16_t time = 0;
    std::string dosPath;      // directory and name, as bytes of the table
    std::string hostPath;     // the file's host path; empty when not found
    uint32_t same = 0;        // its set of identical contents in its group (F8 C); 0 for none
};

// The line before the records (with its line end); empty for JSON.
std::string listingHeader(ListFormat format);
// One record's line, with its line end. In the text, a tab, line end or
// backslash in a field is written \t, \n, \\, every other control character
// and every byte that is not UTF-8 \xHH; a JSON string holds that escaped
// text as it stands (its backslashes escaped again).
std::string listingLine(const ListedRecord& record, ListFormat format);

// How a listing went; the run's end says it in words (app/RunOutcome.cpp).
enum class ListingResult {
    Listed,
    NoTables,
    LockNotAFile,      // DUPES.LCK is not a regular file that can be locked
    LockHeld,          // another program held the tables past the wait
    CommitInterrupted, // a killed commit left the pair for a start to finish
    TablesDamaged,     // the tables can't be read whole (memory)
    WriteFailed,       // standard output can't be written
    OutputClosed,      // its reader went away
};

// Writes the tables of the program's directory to standard output; reads
// them only, whatever a build does meanwhile, and waits at most 10 seconds
// for a program that holds them.
ListingResult listTables(const char* programPath, ListFormat format);

} // namespace list
