#pragma once
// New tables are written beside the old pair under names of their own and
// then take its place in an order that neither a failure nor a kill at any
// moment can tear: the old pair stays until the new one is complete, on the
// disk and in place.
//
//   1. DUPES_IDX.PRT and the companions of the index (DUPES_DAT.NEW,
//      DUPES_INO.NEW: the list Companions) are written and closed (by the
//      build).
//   2. All are committed to the disk; DUPES_IDX.PRT is renamed DUPES_IDX.NEW
//      and the directory committed: from here on the new tables count.
//   3. Each companion and DUPES.IDX step aside as DUPES_DAT.OLD, ...,
//      DUPES_IDX.OLD; each new companion takes its place and, last,
//      DUPES_IDX.NEW becomes DUPES.IDX. Readers are kept out meanwhile
//      (TablesLock.h).
//   4. The directory is committed and the old tables deleted.
//
// A failure in steps 2 or 3 puts everything back as it was and deletes the
// new files: a commit that said it failed is never installed later. A kill
// after the commit point is finished by the next start; before it, its
// leftovers are deleted.
#include <cstddef>
#include <functional>
#include <string>

namespace tablecommit {

extern const char NewDataName[];     // "DUPES_DAT.NEW"
extern const char PartIndexName[];   // "DUPES_IDX.PRT"
extern const char NewIndexName[];    // "DUPES_IDX.NEW"
extern const char NewIdentityName[]; // "DUPES_INO.NEW"

// A file replaced together with DUPES.IDX: its name in place, while new, and
// while it steps aside. A companion the new tables lack is not kept from the
// old ones either.
struct Companion {
    const char* name;
    const char* newName;
    const char* oldName;
};
extern const Companion Companions[];
extern const size_t CompanionCount;
// The temporary files of a build, which a start with no build running removes.
extern const char* const TemporaryNames[];
extern const size_t TemporaryNameCount;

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
// Runs before each step of a commit, so tests can act at every moment of
// it (start a reader there); empty for none.
void beforeEachStep(std::function<void()> hook);

} // namespace tablecommit
