#include "tables/TableCommit.h"

#include <cstdio>

#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "fileio/ProgramLock.h"
#include "platform/DosServices.h"

namespace tablecommit {

const char NewDataName[] = "DUPES_DAT.NEW";
const char PartIndexName[] = "DUPES_IDX.PRT";
const char NewIndexName[] = "DUPES_IDX.NEW";

namespace {

// Steps to let through before one fails; -1 for none to fail.
int successesBeforeFailure = -1;

bool failsNow() {
    if (successesBeforeFailure == 0) {
        successesBeforeFailure = -1;
        return true;
    }
    if (successesBeforeFailure > 0) --successesBeforeFailure;
    return false;
}

struct Names {
    std::string directory, index, data, newIndex, newData, partIndex, oldIndex, oldData;
    explicit Names(const char* programPath)
        : directory(pathBesideProgram(programPath, "")), index(pathBesideProgram(programPath, "DUPES.IDX")),
          data(pathBesideProgram(programPath, "DUPES.DAT")), newIndex(pathBesideProgram(programPath, NewIndexName)),
          newData(pathBesideProgram(programPath, NewDataName)),
          partIndex(pathBesideProgram(programPath, PartIndexName)),
          oldIndex(pathBesideProgram(programPath, "DUPES_IDX.OLD")),
          oldData(pathBesideProgram(programPath, "DUPES_DAT.OLD")) {}
};

bool exists(const std::string& path) { return !FileLookup(path.c_str(), dos::AnyFileMask).notFound(); }

// Deleting a file that is already gone counts as done.
bool removed(const std::string& path) {
    int status = dos::deleteFile(path.c_str());
    return status == 0 || status == dos::ErrorFileNotFound;
}

bool renamed(const std::string& from, const std::string& to) { return dos::renameFile(from.c_str(), to.c_str()) == 0; }

// One step of a commit, which a test may make fail before it is taken.
template <typename Action> bool step(Action action) { return !failsNow() && action(); }

bool committedFile(const std::string& path) {
    std::FILE* stream = dos::openStream(path.c_str(), "rb");
    if (!stream) return false;
    const bool committed = dos::commitFile(stream) == 0;
    std::fclose(stream);
    return committed;
}

bool committedDirectory(const Names& names) { return dos::commitDirectory(names.directory.c_str()) == 0; }

// A table in the way that can't be renamed (a directory, a read-only file)
// stops the replacement before either old table moves.
bool replaceable(const std::string& path) {
    FileLookup lookup(path.c_str(), dos::AnyFileMask | dos::AttributeDirectory);
    return lookup.notFound() ||
           (lookup.record().attribute() & (dos::AttributeDirectory | dos::AttributeReadOnly)) == 0;
}

// What a commit leaves when it did not get to its commit point, or when it
// got past its end: never part of the pair in place.
bool removeLeftovers(const Names& names) {
    bool clean = true;
    for (const std::string* name : {&names.partIndex, &names.newData, &names.oldIndex, &names.oldData})
        clean = removed(*name) && clean;
    return clean;
}

// Step 3 from wherever a killed run stopped in it, then step 4. While
// DUPES_IDX.NEW exists, a DUPES.IDX is the old index, and so is a DUPES.DAT
// while DUPES_DAT.NEW exists.
bool replaceOldPair(const Names& names) {
    if (!replaceable(names.index) || !replaceable(names.data)) return false;
    if (exists(names.newData)) {
        if (exists(names.data) && !(removed(names.oldData) && renamed(names.data, names.oldData))) return false;
        if (!renamed(names.newData, names.data)) return false;
    }
    if (exists(names.index) && !(removed(names.oldIndex) && renamed(names.index, names.oldIndex))) return false;
    if (!renamed(names.newIndex, names.index)) return false;
    committedDirectory(names);
    return removed(names.oldIndex) && removed(names.oldData);
}

// After the commit point, while DUPES_IDX.NEW still exists: the old pair goes
// back in place, then the commit point is taken back and the new files go. A
// put-back that fails leaves the commit pending, for the next start to finish.
bool putBackOldPair(const Names& names) {
    if (!exists(names.newData) && exists(names.data) && !renamed(names.data, names.newData)) return false;
    if (exists(names.oldData) && !renamed(names.oldData, names.data)) return false;
    if (exists(names.oldIndex) && !renamed(names.oldIndex, names.index)) return false;
    if (!removed(names.newIndex)) return false;
    committedDirectory(names);
    removeLeftovers(names);
    return true;
}

} // namespace

bool commitNewTables(const char* programPath) {
    Names names(programPath);
    // Before the commit point a failure only has the new files to delete.
    const bool committed =
        step([&] { return replaceable(names.index) && replaceable(names.data); }) &&
        step([&] { return committedFile(names.newData); }) && step([&] { return committedFile(names.partIndex); }) &&
        step([&] { return removed(names.newIndex) && removed(names.oldIndex) && removed(names.oldData); }) &&
        step([&] { return renamed(names.partIndex, names.newIndex); });
    if (!committed) {
        discardNewTables(programPath);
        return false;
    }
    // Step 3, one rename at a time, so that a failure is undone exactly.
    const bool replaced = step([&] { return committedDirectory(names); }) &&
                          step([&] { return !exists(names.data) || renamed(names.data, names.oldData); }) &&
                          step([&] { return !exists(names.index) || renamed(names.index, names.oldIndex); }) &&
                          step([&] { return renamed(names.newData, names.data); }) &&
                          step([&] { return renamed(names.newIndex, names.index); });
    if (!replaced) {
        putBackOldPair(names);
        return false;
    }
    committedDirectory(names);
    removed(names.oldIndex);
    removed(names.oldData);
    return true;
}

bool finishInterruptedCommit(const char* programPath) {
    Names names(programPath);
    if (exists(names.newIndex)) return replaceOldPair(names);
    return removeLeftovers(names);
}

void discardNewTables(const char* programPath) {
    Names names(programPath);
    removed(names.partIndex);
    removed(names.newData);
    removed(names.newIndex);
}

void recoverAtStartUp(const char* programPath) {
    ProgramLock lock(programPath);
    if (lock.heldElsewhere()) return;
    finishInterruptedCommit(programPath);
    removed(pathBesideProgram(programPath, "DUPES_IDX.TMP"));
    removed(pathBesideProgram(programPath, "DUPES_DAT.TMP"));
}

void failStepAfter(int successes) { successesBeforeFailure = successes < 0 ? -1 : successes; }

} // namespace tablecommit
