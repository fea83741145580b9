#pragma once
// The tables as text for other programs (--list): one line a record, as
// tab-separated columns under a header line or as one JSON object a line.
#include <cstdint>
#include <string>

#include "list/RowState.h"

enum class ListFormat { Text, Json };

// One record as it is listed.
struct ListedRecord {
    int64_t group = 1;        // name groups counted from 1
    RowState state = RowPlain; // RowReference for a file in a reference directory
    bool detailsKnown = true; // size, modified and the directory were read
    uint32_t size = 0;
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
// and every byte that is not UTF-8 \xHH; JSON strings hold the same escapes,
// \xHH as that text.
std::string listingLine(const ListedRecord& record, ListFormat format);

struct ListingOutcome {
    int status = 0;       // 0 listed, 4 no tables, 7 the listing could not be made
    std::string problem;  // the line for standard error, without "twinhunt: "; empty for none
};

// Writes the tables of the program's directory to standard output; reads
// them only, whatever a build does meanwhile.
ListingOutcome listTables(const char* programPath, ListFormat format);
