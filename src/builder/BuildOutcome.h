#pragma once

namespace builder {

// How one build of the tables went.

enum class BuildOutcome {
    Built,              // new tables are in place
    NoDuplicates,       // no file found, or no name found twice: the tables are as they were
    Stopped,            // a key ended the search
    TooManyFiles,       // the scan passed the file limit
    CantWriteTempFiles, // the temporary files could not be created, written or read back
    LockHeld,           // another build runs in the program's directory: none of its files were touched
    CantWriteTables,    // the new pair could not be written or put in place
    OutOfMemory,        // no room to load or sort the records
};

} // namespace builder
