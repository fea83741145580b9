/*
 * Opens each table on its own, falling back from "rb+" to "rb", so one may be open for update
 * while the result is false. Whether the fallback succeeded is not reported.
 */
#include "list/OpenTables.h"

bool openTables(DupeTableSet& tables, bool forUpdate) {
    closeTables(tables);
    // Tables that can't be updated are still shown, read-only.
    const bool indexForUpdate = forUpdate && tables.indexFile.open("rb+") != 0;
    if (!indexForUpdate) tables.indexFile.open("rb");
    const bool dataForUpdate = forUpdate && tables.dataFile.open("rb+") != 0;
    if (!dataForUpdate) tables.dataFile.open("rb");
    return indexForUpdate && dataForUpdate;
}

void closeTables(DupeTableSet& tables) {
    tables.indexFile.close();
    tables.dataFile.close();
}
