#pragma once
// New tables are written beside the old ones under names of their own and
// then take their place in an order that neither a failure nor a kill at any
// moment can tear: the old set stays until the new one is complete, on the
// disk and in place. DUPES.IDX goes in last; the files that go in with it
// (the companions: DUPES.DAT, DUPES.INO, DUPES.LFN and the build's DUPES.LOG) are each
// written as their new name, DUPES.DAT as DUPES_DAT.NEW. A companion a build
// did not write is not kept from the old set either.
//
//   1. The companions' new files and DUPES_IDX.PRT are written and closed
//      (by the build).
//   2. All are committed to the disk; DUPES_IDX.PRT is renamed DUPES_IDX.NEW
//      and the directory committed: from here on the new set counts.
//   3. Each companion in place steps aside as its old name (DUPES_DAT.OLD),
//      and so does DUPES.IDX; each new companion takes its place and, last,
//      DUPES_IDX.NEW becomes DUPES.IDX. Readers of the tables are kept out
//      meanwhile (TablesLock.h).
//   4. The directory is committed and the old files deleted.
//
// A failure in steps 2 or 3 puts everything back as it was and deletes the
// new files: a commit that said it failed is never installed later. A kill
// after the commit point is finished by the next start; before it, its
// leftovers are deleted.
#include <string>

namespace tables {

namespace tablecommit {

// The files that go in with DUPES.IDX, in the order they are put in place.
inline constexpr const char* CompanionFiles[] = {"DUPES.DAT", "DUPES.INO", "DUPES.LFN", "DUPES.LOG"};
// The temporary files of a build, which a start with no build running removes.
inline constexpr const char* TemporaryFiles[] = {"DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_INO.TMP",
                                                 "DUPES_LFN.TMP"};

extern const char PartIndexName[];   // "DUPES_IDX.PRT"
extern const char NewIndexName[];    // "DUPES_IDX.NEW"
// The name a file of the set is written under before the commit:
// "DUPES_DAT.NEW" for "DUPES.DAT".
std::string newNameOf(const char* file);

// Steps 2 to 4: true when DUPES.IDX and the companions are the new set;
// false when the old set is kept, with no new file left.
bool commitNewTables(const char* programPath);
// Step 3 and 4 (after the commit point) or the clean-up of an unfinished
// build. True when the directory holds no leftovers afterwards.
bool finishInterruptedCommit(const char* programPath);
// Deletes the new files of a build that failed before its commit.
void discardNewTables(const char* programPath);
// At start-up: finishes the removals of a killed Del or purge and, unless a
// build holds the program's directory, a killed commit, and deletes the
// temporary files and hidden names a killed build left.
void recoverAtStartUp(const char* programPath);

} // namespace tablecommit

} // namespace tables
