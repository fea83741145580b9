/*
 * Puts a finished pair of tables in the place of the old one by deletes and renames, with the
 * files on disk as the only record of progress. If the new index exists at start-up,
 * replaceOldPair carries the exchange on; if not, the leftovers are deleted. commitNewTables ends
 * in the same replaceOldPair, so an exchange cut short is resumed by the very steps that began it.
 */
#include "builder/TableCommit.h"

#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "platform/DosServices.h"

namespace tablecommit {

const char NewDataName[] = "DUPES_DAT.NEW";
const char PartIndexName[] = "DUPES_IDX.PRT";
const char NewIndexName[] = "DUPES_IDX.NEW";

namespace {

struct Names {
    std::string index, data, newIndex, newData, partIndex;
    explicit Names(const char* programPath)
        : index(pathBesideProgram(programPath, "DUPES.IDX")), data(pathBesideProgram(programPath, "DUPES.DAT")),
          newIndex(pathBesideProgram(programPath, NewIndexName)),
          newData(pathBesideProgram(programPath, NewDataName)),
          partIndex(pathBesideProgram(programPath, PartIndexName)) {}
};

bool exists(const std::string& path) { return !FileLookup(path.c_str(), dos::AnyFileMask).notFound(); }

// Deleting a file that is already gone counts as done.
bool removed(const std::string& path) {
    int status = dos::deleteFile(path.c_str());
    return status == 0 || status == dos::ErrorFileNotFound;
}

// A table in the way that can't be deleted (a directory, a read-only file)
// stops the replacement before either old table goes.
bool replaceable(const std::string& path) {
    FileLookup lookup(path.c_str(), dos::AnyFileMask | dos::AttributeDirectory);
    return lookup.notFound() ||
           (lookup.record().attribute() & (dos::AttributeDirectory | dos::AttributeReadOnly)) == 0;
}

// Step 3, from wherever an earlier run stopped in it.
bool replaceOldPair(const Names& names) {
    if (!replaceable(names.index) || !replaceable(names.data)) return false;
    // While the new data file is still here, both old tables may go. Once it is gone it has
    // already become DUPES.DAT, which must not be deleted then: a resumed run has only the index
    // left to exchange.
    if (exists(names.newData)) {
        if (!removed(names.index) || !removed(names.data)) return false;
        if (dos::renameFile(names.newData.c_str(), names.data.c_str()) != 0) return false;
    }
    if (!removed(names.index)) return false;
    return dos::renameFile(names.newIndex.c_str(), names.index.c_str()) == 0;
}

} // namespace

bool commitNewTables(const char* programPath) {
    Names names(programPath);
    if (!removed(names.newIndex)) return false;
    if (dos::renameFile(names.partIndex.c_str(), names.newIndex.c_str()) != 0) return false;
    return replaceOldPair(names);
}

bool finishInterruptedCommit(const char* programPath) {
    Names names(programPath);
    if (exists(names.newIndex)) return replaceOldPair(names);
    // Kept in a variable so that the data file is deleted even when deleting the index failed.
    bool clean = removed(names.partIndex);
    return removed(names.newData) && clean;
}

void discardNewTables(const char* programPath) {
    Names names(programPath);
    removed(names.partIndex);
    removed(names.newData);
}

} // namespace tablecommit
