#include "tables/TableCommit.h"

#include <cstdio>
#include <vector>

#include "fileio/FileLookup.h"
#include "fileio/PathBesideProgram.h"
#include "fileio/ProgramLock.h"
#include "tables/TablesLock.h"
#include "platform/DosServices.h"

namespace tablecommit {

const char NewDataName[] = "DUPES_DAT.NEW";
const char PartIndexName[] = "DUPES_IDX.PRT";
const char NewIndexName[] = "DUPES_IDX.NEW";
const char NewIdentityName[] = "DUPES_INO.NEW";

const Companion Companions[] = {
    {"DUPES.DAT", NewDataName, "DUPES_DAT.OLD"},
    {"DUPES.INO", NewIdentityName, "DUPES_INO.OLD"},
};
const size_t CompanionCount = sizeof Companions / sizeof Companions[0];

const char* const TemporaryNames[] = {"DUPES_IDX.TMP", "DUPES_DAT.TMP", "DUPES_INO.TMP"};
const size_t TemporaryNameCount = sizeof TemporaryNames / sizeof TemporaryNames[0];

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

struct Paths {
    std::string current, fresh, old;
};

struct Names {
    const char* programPath;
    std::string directory;
    Paths index;
    std::string partIndex;
    std::vector<Paths> companions;
    explicit Names(const char* program)
        : programPath(program), directory(pathBesideProgram(program, "")),
          index{pathBesideProgram(program, "DUPES.IDX"), pathBesideProgram(program, NewIndexName),
                pathBesideProgram(program, "DUPES_IDX.OLD")},
          partIndex(pathBesideProgram(program, PartIndexName)) {
        for (const Companion& companion : Companions)
            companions.push_back(Paths{pathBesideProgram(program, companion.name),
                                       pathBesideProgram(program, companion.newName),
                                       pathBesideProgram(program, companion.oldName)});
    }
};

bool exists(const std::string& path) { return !FileLookup(path.c_str(), dos::AnyFileMask).notFound(); }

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
    std::fclose(stream);
    return committed;
}

bool committedDirectory(const Names& names) { return dos::commitDirectory(names.directory.c_str()) == 0; }

// A table in the way that can't be renamed (a directory, a read-only file)
// stops the replacement before any old table moves.
bool replaceable(const std::string& path) {
    FileLookup lookup(path.c_str(), dos::AnyFileMask | dos::AttributeDirectory);
    return lookup.notFound() ||
           (lookup.record().attribute() & (dos::AttributeDirectory | dos::AttributeReadOnly)) == 0;
}

bool allReplaceable(const Names& names) {
    if (!replaceable(names.index.current)) return false;
    for (const Paths& companion : names.companions)
        if (!replaceable(companion.current)) return false;
    return true;
}

// What a commit leaves when it did not get to its commit point, or when it
// got past its end: never part of the tables in place.
bool removeLeftovers(const Names& names) {
    bool clean = removed(names.partIndex);
    clean = removed(names.index.old) && clean;
    for (const Paths& companion : names.companions) {
        clean = removed(companion.fresh) && clean;
        clean = removed(companion.old) && clean;
    }
    return clean;
}

// Step 3 from wherever a killed run stopped in it, then step 4. While
// DUPES_IDX.NEW exists, a DUPES.IDX is the old index, and a companion in
// place is an old one while its new one exists.
bool replaceOldTables(const Names& names) {
    if (!allReplaceable(names)) return false;
    {
        TablesLock readers(names.programPath, TablesLock::Renaming);
        for (const Paths& companion : names.companions) {
            if (!exists(companion.fresh)) continue;
            if (exists(companion.current) && !(removed(companion.old) && renamed(companion.current, companion.old)))
                return false;
            if (!renamed(companion.fresh, companion.current)) return false;
        }
        if (exists(names.index.current) &&
            !(removed(names.index.old) && renamed(names.index.current, names.index.old)))
            return false;
        if (!renamed(names.index.fresh, names.index.current)) return false;
    }
    committedDirectory(names);
    bool clean = removed(names.index.old);
    for (const Paths& companion : names.companions) clean = removed(companion.old) && clean;
    return clean;
}

// After the commit point, while DUPES_IDX.NEW still exists: the old tables go
// back in place, then the commit point is taken back and the new files go. A
// put-back that fails leaves the commit pending, for the next start to finish.
bool putBackOldTables(const Names& names, const std::vector<bool>& movedIn) {
    TablesLock readers(names.programPath, TablesLock::Renaming);
    for (size_t i = 0; i < names.companions.size(); ++i) {
        const Paths& companion = names.companions[i];
        if (movedIn[i] && !renamed(companion.current, companion.fresh)) return false;
        if (exists(companion.old) && !renamed(companion.old, companion.current)) return false;
    }
    if (exists(names.index.old) && !renamed(names.index.old, names.index.current)) return false;
    if (!removed(names.index.fresh)) return false;
    committedDirectory(names);
    removeLeftovers(names);
    return true;
}

} // namespace

bool commitNewTables(const char* programPath) {
    Names names(programPath);
    // The companions this build wrote; one it didn't is not kept from the
    // old tables either.
    std::vector<bool> written;
    for (const Paths& companion : names.companions) written.push_back(exists(companion.fresh));
    // Before the commit point a failure only has the new files to delete.
    bool committed = step([&] { return allReplaceable(names); });
    for (size_t i = 0; i < names.companions.size() && committed; ++i)
        if (written[i]) committed = step([&] { return committedFile(names.companions[i].fresh); });
    committed = committed && step([&] { return committedFile(names.partIndex); }) && step([&] {
                    bool clear = removed(names.index.fresh) && removed(names.index.old);
                    for (const Paths& companion : names.companions) clear = removed(companion.old) && clear;
                    return clear;
                }) && step([&] { return renamed(names.partIndex, names.index.fresh); });
    if (!committed) {
        discardNewTables(programPath);
        return false;
    }
    // Step 3, one rename at a time, so that a failure is undone exactly.
    std::vector<bool> movedIn(names.companions.size(), false);
    bool replaced = step([&] { return committedDirectory(names); });
    {
        TablesLock readers(programPath, TablesLock::Renaming);
        for (size_t i = 0; i < names.companions.size() && replaced; ++i) {
            const Paths& companion = names.companions[i];
            if (exists(companion.current))
                replaced = step([&] { return renamed(companion.current, companion.old); });
        }
        if (replaced && exists(names.index.current))
            replaced = step([&] { return renamed(names.index.current, names.index.old); });
        for (size_t i = 0; i < names.companions.size() && replaced; ++i) {
            if (!written[i]) continue;
            replaced = step([&] { return renamed(names.companions[i].fresh, names.companions[i].current); });
            movedIn[i] = replaced;
        }
        replaced = replaced && step([&] { return renamed(names.index.fresh, names.index.current); });
    }
    if (!replaced) {
        putBackOldTables(names, movedIn);
        return false;
    }
    committedDirectory(names);
    removed(names.index.old);
    for (const Paths& companion : names.companions) removed(companion.old);
    return true;
}

bool finishInterruptedCommit(const char* programPath) {
    Names names(programPath);
    if (exists(names.index.fresh)) return replaceOldTables(names);
    return removeLeftovers(names);
}

void discardNewTables(const char* programPath) {
    Names names(programPath);
    removed(names.partIndex);
    removed(names.index.fresh);
    for (const Paths& companion : names.companions) removed(companion.fresh);
}

void recoverAtStartUp(const char* programPath) {
    ProgramLock lock(programPath);
    if (lock.heldElsewhere()) return;
    finishInterruptedCommit(programPath);
    for (size_t i = 0; i < TemporaryNameCount; ++i) removed(pathBesideProgram(programPath, TemporaryNames[i]));
}

void failStepAfter(int successes) { successesBeforeFailure = successes < 0 ? -1 : successes; }

void beforeEachStep(std::function<void()> hook) { stepHook() = std::move(hook); }

} // namespace tablecommit
