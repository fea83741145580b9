#include "tables/TableCommit.h"
#include "tables/TableCommitTestSeam.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "fileio/ProgramLock.h"
#include "platform/DosServices.h"
#include "tables/SetTable.h"
#include "tables/TablesLock.h"

namespace tables {

namespace tablecommit {

const char PartIndexName[] = "DUPES_IDX.PRT";
const char NewIndexName[] = "DUPES_IDX.NEW";

namespace {

// "DUPES_DAT" + ending for "DUPES.DAT".
std::string renamedWith(const char* file, const char* ending) {
    std::string name(file);
    if (const size_t dot = name.find('.'); dot != std::string::npos) name[dot] = '_';
    return name + ending;
}

} // namespace

std::string newNameOf(const char* file) { return renamedWith(file, ".NEW"); }

namespace {

// Steps to let through before one fails; -1 for none to fail.
int successesBeforeFailure = -1;

std::function<void()>& stepHook() {
    static std::function<void()> hook;
    return hook;
}

bool failsNow() {
    if (stepHook()) stepHook()();
    if (successesBeforeFailure == 0) {
        successesBeforeFailure = -1;
        return true;
    }
    if (successesBeforeFailure > 0) --successesBeforeFailure;
    return false;
}

// A file of the set under its three names: in place, new, stepped aside.
struct SetFile {
    std::string current, newer, older;
};

struct Names {
    const char* programPath;
    std::string directory, index, newIndex, partIndex, oldIndex;
    // The sets of the old tables, which the new ones never take.
    std::string sets;
    std::vector<SetFile> companions;
    explicit Names(const char* program)
        : programPath(program), directory(fileio::pathBesideProgram(program, "")), index(fileio::pathBesideProgram(program, "DUPES.IDX")),
          newIndex(fileio::pathBesideProgram(program, NewIndexName)),
          partIndex(fileio::pathBesideProgram(program, PartIndexName)),
          oldIndex(fileio::pathBesideProgram(program, "DUPES_IDX.OLD")), sets(fileio::pathBesideProgram(program, SetTableName)) {
        for (const char* file : CompanionFiles)
            companions.push_back(SetFile{fileio::pathBesideProgram(program, file),
                                         fileio::pathBesideProgram(program, newNameOf(file).c_str()),
                                         fileio::pathBesideProgram(program, renamedWith(file, ".OLD").c_str())});
    }
};

bool exists(const std::string& path) { return !fileio::FileLookup(path.c_str(), dos::AnyFileMask).notFound(); }

// Deleting a file that is already gone counts as done.
bool removed(const std::string& path) {
    int status = dos::deleteOwnFile(path.c_str());
    return status == 0 || status == dos::ErrorFileNotFound;
}

bool renamed(const std::string& from, const std::string& to) { return dos::renameFile(from.c_str(), to.c_str()) == 0; }

// One step of a commit, which a test may make fail before it is taken.
template <typename Action> bool step(Action action) { return !failsNow() && action(); }

bool committedFile(const std::string& path) {
    std::FILE* stream = dos::openStream(path.c_str(), "rb");
    if (!stream) return false;
    const bool committed = dos::commitFile(stream) == 0;
    dos::closeStream(stream);
    return committed;
}

bool committedDirectory(const Names& names) { return dos::commitDirectory(names.directory.c_str()) == 0; }

// A table in the way that can't be renamed (a directory, a read-only file)
// stops the replacement before either old table moves.
bool replaceable(const std::string& path) {
    fileio::FileLookup lookup(path.c_str(), dos::AnyFileMask | dos::AttributeDirectory);
    return lookup.notFound() ||
           (lookup.record().attribute() & (dos::AttributeDirectory | dos::AttributeReadOnly)) == 0;
}

// What a commit leaves when it did not get to its commit point, or when it
// got past its end: never part of the set in place.
bool removeLeftovers(const Names& names) {
    bool clean = removed(names.partIndex);
    clean = removed(names.oldIndex) && clean;
    for (const SetFile& file : names.companions) {
        clean = removed(file.newer) && clean;
        clean = removed(file.older) && clean;
    }
    return clean;
}

bool allReplaceable(const Names& names) {
    if (!replaceable(names.index)) return false;
    for (const SetFile& file : names.companions)
        if (!replaceable(file.current)) return false;
    return true;
}

// Step 3 from wherever a killed run stopped in it, then step 4. While
// DUPES_IDX.NEW exists, a DUPES.IDX is the old index, and a companion in
// place is the old one while its new file exists.
bool replaceOldSet(const Names& names) {
    if (!allReplaceable(names)) return false;
    {
        TablesLock readers(names.programPath, TablesLock::Renaming);
        // Bound to the old index, they would be passed over anyway.
        removed(names.sets);
        for (const SetFile& file : names.companions) {
            if (!exists(file.newer)) continue;
            if (exists(file.current) && !(removed(file.older) && renamed(file.current, file.older))) return false;
            if (!renamed(file.newer, file.current)) return false;
        }
        if (exists(names.index) && !(removed(names.oldIndex) && renamed(names.index, names.oldIndex)))
            return false;
        if (!renamed(names.newIndex, names.index)) return false;
    }
    committedDirectory(names);
    bool clean = removed(names.oldIndex);
    for (const SetFile& file : names.companions) clean = removed(file.older) && clean;
    return clean;
}

// After the commit point, while DUPES_IDX.NEW still exists: the old set goes
// back in place, then the commit point is taken back and the new files go. A
// put-back that fails leaves the commit pending, for the next start to finish.
bool putBackOldSet(const Names& names, const std::vector<bool>& movedIn) {
    TablesLock readers(names.programPath, TablesLock::Renaming);
    for (size_t i = 0; i < names.companions.size(); ++i) {
        const SetFile& file = names.companions[i];
        if (movedIn[i] && !renamed(file.current, file.newer)) return false;
        if (exists(file.older) && !renamed(file.older, file.current)) return false;
    }
    if (exists(names.oldIndex) && !renamed(names.oldIndex, names.index)) return false;
    if (!removed(names.newIndex)) return false;
    committedDirectory(names);
    removeLeftovers(names);
    return true;
}

} // namespace

bool commitNewTables(const char* programPath) {
    Names names(programPath);
    // The companions this build wrote; one it didn't is not kept from the
    // old set either.
    std::vector<bool> written;
    for (const SetFile& file : names.companions) written.push_back(exists(file.newer));
    // Before the commit point a failure only has the new files to delete.
    bool committed = step([&] { return allReplaceable(names); });
    for (size_t i = 0; i < names.companions.size(); ++i)
        if (written[i]) committed = committed && step([&] { return committedFile(names.companions[i].newer); });
    committed = committed && step([&] { return committedFile(names.partIndex); }) && step([&] {
                    bool clear = removed(names.newIndex) && removed(names.oldIndex);
                    for (const SetFile& file : names.companions) clear = clear && removed(file.older);
                    return clear;
                }) && step([&] { return renamed(names.partIndex, names.newIndex); });
    if (!committed) {
        discardNewTables(programPath);
        return false;
    }
    // Step 3, one rename at a time, so that a failure is undone exactly;
    // readers of the tables wait meanwhile.
    std::vector<bool> movedIn(names.companions.size(), false);
    bool replaced = step([&] { return committedDirectory(names); });
    {
        TablesLock readers(programPath, TablesLock::Renaming);
        removed(names.sets);
        for (const SetFile& file : names.companions)
            if (exists(file.current)) replaced = replaced && step([&] { return renamed(file.current, file.older); });
        if (exists(names.index)) replaced = replaced && step([&] { return renamed(names.index, names.oldIndex); });
        for (size_t i = 0; i < names.companions.size(); ++i) {
            if (!written[i]) continue;
            replaced = replaced && step([&] { return renamed(names.companions[i].newer, names.companions[i].current); });
            movedIn[i] = replaced;
        }
        replaced = replaced && step([&] { return renamed(names.newIndex, names.index); });
    }
    if (!replaced) {
        putBackOldSet(names, movedIn);
        return false;
    }
    committedDirectory(names);
    removed(names.oldIndex);
    for (const SetFile& file : names.companions) removed(file.older);
    return true;
}

bool finishInterruptedCommit(const char* programPath) {
    Names names(programPath);
    if (exists(names.newIndex)) return replaceOldSet(names);
    return removeLeftovers(names);
}

void discardNewTables(const char* programPath) {
    Names names(programPath);
    removed(names.partIndex);
    removed(names.newIndex);
    for (const SetFile& file : names.companions) removed(file.newer);
}

void recoverAtStartUp(const char* programPath) {
    // Each record of removals has a lock of its own.
    dos::finishLeftRemovals(fileio::pathBesideProgram(programPath, "").c_str());
    fileio::ProgramLock lock(programPath);
    if (lock.heldElsewhere()) return;
    finishInterruptedCommit(programPath);
    for (const char* name : TemporaryFiles) removed(fileio::pathBesideProgram(programPath, name));
    // What a comparison killed while writing its sets left.
    removed(fileio::pathBesideProgram(programPath, newNameOf(SetTableName).c_str()));
    dos::removeOwnLeftovers(fileio::pathBesideProgram(programPath, "").c_str());
}

void failStepAfter(int successes) { successesBeforeFailure = successes < 0 ? -1 : successes; }

void beforeEachStep(std::function<void()> hook) { stepHook() = std::move(hook); }

} // namespace tablecommit

} // namespace tables
