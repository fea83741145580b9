#pragma once
// New tables are written beside the old pair under names of their own and
// then take its place in an order that a kill at any moment leaves
// recoverable: on the next start the program finds the old pair or the new
// one, never one table of each.
//
//   1. DUPES_DAT.NEW and DUPES_IDX.PRT are written and closed.
//   2. DUPES_IDX.PRT is renamed DUPES_IDX.NEW: from here on the new pair counts.
//   3. DUPES.IDX and DUPES.DAT are deleted, DUPES_DAT.NEW becomes DUPES.DAT and
//      DUPES_IDX.NEW becomes DUPES.IDX.
//
// Step 3 is also what finishInterruptedCommit does at start-up; before step 2
// it removes the leftovers of the unfinished build instead.
#include <string>

namespace tablecommit {

extern const char NewDataName[];     // "DUPES_DAT.NEW"
extern const char PartIndexName[];   // "DUPES_IDX.PRT"
extern const char NewIndexName[];    // "DUPES_IDX.NEW"

// Steps 2 and 3: true when DUPES.IDX and DUPES.DAT are the new pair.
bool commitNewTables(const char* programPath);
// Steps 3 (after step 2 was reached) or the clean-up of an unfinished build.
// True when the directory holds no leftovers afterwards.
bool finishInterruptedCommit(const char* programPath);
// Deletes the new tables of a build that failed before step 2.
void discardNewTables(const char* programPath);

} // namespace tablecommit
