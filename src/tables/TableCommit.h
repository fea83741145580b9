#pragma once
// New tables are written beside the old pair under names of their own and
// then take its place in an order that neither a failure nor a kill at any
// moment can tear: the old pair stays until the new one is complete, on the
// disk and in place.
//
//   1. DUPES_DAT.NEW and DUPES_IDX.PRT are written and closed (by the build).
//   2. Both are committed to the disk; DUPES_IDX.PRT is renamed DUPES_IDX.NEW
//      and the directory committed: from here on the new pair counts.
//   3. DUPES.DAT and DUPES.IDX step aside as DUPES_DAT.OLD and DUPES_IDX.OLD,
//      DUPES_DAT.NEW becomes DUPES.DAT and, last, DUPES_IDX.NEW DUPES.IDX.
//   4. The directory is committed and the old pair deleted.
//
// A failure in steps 2 or 3 puts everything back as it was and deletes the
// new files: a commit that said it failed is never installed later. A kill
// after the commit point is finished by the next start; before it, its
// leftovers are deleted.
#include <string>

namespace tablecommit {

extern const char NewDataName[];     // "DUPES_DAT.NEW"
extern const char PartIndexName[];   // "DUPES_IDX.PRT"
extern const char NewIndexName[];    // "DUPES_IDX.NEW"

// Steps 2 to 4: true when DUPES.IDX and DUPES.DAT are the new pair; false
// when the old pair is kept, with no new file left.
bool commitNewTables(const char* programPath);
// Step 3 and 4 (after the commit point) or the clean-up of an unfinished
// build. True when the directory holds no leftovers afterwards.
bool finishInterruptedCommit(const char* programPath);
// Deletes the new tables of a build that failed before its commit.
void discardNewTables(const char* programPath);
// At start-up, unless a build holds the program's directory: finishes a
// killed commit and deletes the temporary files a killed build left.
void recoverAtStartUp(const char* programPath);

// Lets that many steps of a commit succeed, then makes the one after them
// fail, so tests can reach every failure path; -1 for none to fail.
void failStepAfter(int successes);

} // namespace tablecommit
