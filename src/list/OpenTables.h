#pragma once
// The one way the tables of a DupeTableSet are opened to be read: by the
// list at start-up and after a build, and by the listing of --list.
#include "tables/TableRecords.h"

// Closes DUPES.IDX and DUPES.DAT where open and opens both; with forUpdate
// for reading and writing where that can be had, else for reading. True
// when both are open for update.
bool openTables(DupeTableSet& tables, bool forUpdate);
void closeTables(DupeTableSet& tables);
