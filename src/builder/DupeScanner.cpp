#include "builder/DupeScanner.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "builder/BuildLog.h"
#include "builder/CompanionOrder.h"
#include "builder/NormalizePath.h"
#include "builder/SiftDuplicates.h"
#include "builder/SortPointerTable.h"
#include "builder/StableNameSort.h"
#include "config/ThousandsText.h"
#include "fileio/PathBesideProgram.h"
#include "platform/LargeMemory.h"
#include "platform/StableSort.h"
#include "tables/IdentityRecord.h"
#include "tables/ReferenceDirectories.h"
#include "tables/RealNames.h"
#include "tables/TableCommit.h"
#include "tables/TablesLock.h"

namespace builder {

namespace {

constexpr char LogName[] = "DUPES.LOG";
constexpr char NamesName[] = "DUPES.LFN";
constexpr uint16_t LoadStagingSize = 5000;
// The least memory the companions are put in order through.
constexpr size_t LeastCompanionArea = 4096;
static_assert(LeastCompanionArea >= RowPlaceSize + 2 + tables::MaxNameLength);
static_assert(LeastCompanionArea >= RowPlaceSize + tables::IdentityRecord::Size);
// The most memory a build takes for gathering a companion beside the writes
// of the details and the index, its rows' slots included: what the stable
// sort's keys took a record, so that the build's peak stays the sort's.
constexpr size_t GatherBytesPerRecord = sizeof(uint64_t);
// Below this the gathering takes less time than starting a thread for it.
constexpr uint32_t RecordsWorthGathering = 1u << 15;

using LargeBlock = std::unique_ptr<void, void (*)(void*)>;

LargeBlock allocateBlock(uint32_t bytes) { return LargeBlock(memory::allocateLarge(bytes), memory::releaseLarge); }

} // namespace

DupeScanner::DupeScanner(int argc, char** argv, screen::TextWindow* statusWindow, screen::TextWindow* pathWindow,
                         ScanProgress::Clock progressClock)
    : cmdline::ArgumentList(argc, argv), tables_(programPath()), lock_(programPath()), statusWindow_(statusWindow),
      pathWindow_(pathWindow), progress_(statusWindow, pathWindow, progressClock) {}

BuildOutcome DupeScanner::buildTables(char* searchDirectories) {
    if (!scan(searchDirectories)) return outcome_;
    return sortAndWrite();
}

bool DupeScanner::scan(char* searchDirectories) {
    // Beside a build that runs in the program's directory there is no room
    // for temporary files; that build's own are left alone.
    if (lock_.heldElsewhere()) {
        statusWindow_->print("Can't create temp files");
        statusWindow_->print("Another build runs");
        outcome_ = BuildOutcome::LockHeld;
        return false;
    }
    // The lock file that keeps readers from the commit's renames is there
    // long before the renames.
    tables::makeTablesLock(programPath());
    if (!tables_.createTempFiles()) {
        outcome_ = failTempFiles("Can't create temp files");
        return false;
    }
    pollKeyboard = 1;
    consumeKey = 1;
    std::strcpy(filePattern_, "*.*");

    char savedTitle[screen::TextWindow::TitleSize] = {};
    statusWindow_->copyTitle(savedTitle, sizeof savedTitle);
    statusWindow_->setTitle("Scanning...");

    dos::startDirectoryWalk(maxSearchPathLength == LongSearchPathLength);
    bool stopped = false;
    if (argumentCount() > 0) {
        for (int16_t j = 0; j < argumentCount() && !stopped; ++j)
            scanDirectory(argumentAt(j), argumentAt(j), false, stopped);
    } else if (searchDirectories && *searchDirectories != '\0') {
        scanItems(searchDirectories, false, stopped);
    } else {
        for (size_t i = 0; i < remembered_.size() && !stopped; ++i) scanItem(remembered_[i].c_str(), false, stopped);
    }
    if (!stopped) scanItems(referenceItems_.data(), true, stopped);

    walkReport_ = dos::directoryWalkReport();
    progress_.flush();
    statusWindow_->setTitle(savedTitle);
    const bool complete = tables_.closeTempFiles();

    if (!complete) {
        outcome_ = failTempFiles("Can't write temp files");
        return false;
    }
    // stopRequested alone means the file limit was passed: the loading step
    // reports that.
    if ((stopped && !stopRequested) || foundCount_ == 0) {
        removeTempFiles();
        statusWindow_->print(foundCount_ != 0 ? "Terminated by user." : "None found");
        outcome_ = stopped ? BuildOutcome::Stopped : BuildOutcome::NoDuplicates;
        return false;
    }
    return true;
}

void DupeScanner::scanItems(char* items, bool reference, bool& stopped) {
    char* item = items;
    while (*item != '\0' && !stopped) {
        char* space = std::strchr(item, ' ');
        char* next = item + std::strlen(item);
        if (space) {
            *space = '\0';
            next = space + 1;
        }
        scanItem(item, reference, stopped);
        item = next;
    }
}

void DupeScanner::scanItem(const char* item, bool reference, bool& stopped) {
    if (!dos::isHostPath(item)) {
        scanDirectory(item, item, reference, stopped);
        return;
    }
    std::string dosForm;
    if (dos::dosPathOfHost(item, dosForm)) scanDirectory(dosForm.c_str(), item, reference, stopped);
    else missing_.emplace_back(item);
}

void DupeScanner::scanDirectory(const char* directory, const char* asWritten, bool reference, bool& stopped) {
    normalizePath(searchPath_, directory, {}, maxSearchPathLength);
    // A directory deeper than DOS's paths is there, only too deep for this
    // walk: passed over as such, so that the end names LongPaths.
    if (searchPath_[0] == '\0' && maxSearchPathLength < LongSearchPathLength) {
        char longForm[SearchPathSize] = {};
        normalizePath(longForm, directory, {}, LongSearchPathLength);
        std::string host;
        if (longForm[0] != '\0' && dos::hostPath(longForm, host)) {
            dos::passOverDirectory(longForm, dos::PassedOverReason::TooDeep);
            return;
        }
    }
    // A directory that is not there is passed over, as a tree with no files
    // is; the user hears of it when the run ends without tables.
    std::string pattern(searchPath_);
    if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
    pattern += "*.*";
    dos::DirectorySearch probe;
    if (!isUsableSearchDirectory(searchPath_) ||
        dos::findFirst(pattern.c_str(), dos::AttributeDirectory, probe) == dos::ErrorPathNotFound) {
        missing_.emplace_back(asWritten);
        return;
    }
    if (reference) {
        references_.emplace_back(searchPath_);
        // A reference directory inside a searched one was walked with it.
        std::string asDirectory(searchPath_);
        if (asDirectory.back() != '\\') asDirectory += '\\';
        if (tables::liesInReference(asDirectory, searched_)) return;
    }
    searched_.emplace_back(searchPath_);
    progress_.flush();
    pathWindow_->setTitle(searchPath_);
    if (walk(searchPath_, filePattern_) == 1) stopped = true;
}

void DupeScanner::onFileFound(const char* directory, const dos::DirectorySearch& record) {
    if (tables_.appendFound(directory, record, foundCount_ == 0)) progress_.directoryEntered(directory);
    // Its real name likewise, where the pieces of the names begin.
    std::string hostName;
    if (!dos::foundHostName(record, hostName)) hostName = record.name();
    const std::string nameRecord = tables::realNameRecord(hostName);
    tables_.appendRealName(nameRecord);
    if (nameStarts_.empty()) nameStarts_.push_back(0);
    nameStarts_.push_back(nameStarts_.back() + static_cast<uint32_t>(nameRecord.size()));
    progress_.fileFound(record.name());
    ++foundCount_;

    // Past the limit or with a failing disk the build can't succeed; the
    // rest of the tree need not be walked.
    if (tables_.tempFilesFailed() || foundCount_ > maxFiles_)
        stopRequested = true;
}

void DupeScanner::onDirectoryReached() { progress_.directoryReached(); }

BuildOutcome DupeScanner::sortAndWrite() {
    statusWindow_->writeLine("Scanning complete...");
    if (!tables_.openTempIndex()) return failTempFiles("Temp file not read");
    const uint32_t size = tables_.tempIndexBytes();
    if (size / tables::IndexRecord::Size > maxFiles_) {
        removeTempFiles();
        statusWindow_->print("Too many files:");
        statusWindow_->print("%s at most", config::withThousands(maxFiles_).c_str());
        return BuildOutcome::TooManyFiles;
    }

    LargeBlock recordBlock = allocateBlock(size);
    if (!recordBlock) {
        removeTempFiles();
        statusWindow_->print("Can't allocate far buffer");
        return BuildOutcome::OutOfMemory;
    }
    auto* records = static_cast<uint8_t*>(recordBlock.get());

    uint32_t loaded = 0;
    {
        std::unique_ptr<uint8_t[]> staging(new (std::nothrow) uint8_t[LoadStagingSize]);
        statusWindow_->writeLine("Loading temp files...");
        while (loaded < size) {
            const uint32_t left = size - loaded;
            const uint16_t wanted = left < LoadStagingSize ? static_cast<uint16_t>(left) : LoadStagingSize;
            const uint16_t got = tables_.readTempIndex(wanted, records + loaded, staging.get());
            if (got == 0) break;
            loaded += got;
        }
    }
    if (loaded != size) return failTempFiles("Temp file not read");

    const uint32_t count = size / tables::IndexRecord::Size;
    LargeBlock tableBlock = allocateBlock((count + 1) * sizeof(RecordReference));
    if (!tableBlock) {
        removeTempFiles();
        statusWindow_->print("Can't allocate pointer table");
        return BuildOutcome::OutOfMemory;
    }
    auto* table = static_cast<RecordReference*>(tableBlock.get());

    statusWindow_->writeLine("Preparing for sorting...");
    fillReferences(table, count);
    statusWindow_->writeLine("Sorting records...");
    if (maxFiles_ > config::DefaultMaxFiles)
        sortNamesStably(table, count, records);
    else
        sortNameReferences(table, count, records);
    statusWindow_->writeLine("complete.");
    tables_.closeTempIndex();

    statusWindow_->writeLine("Sifting duplicates...");
    foundCount_ = siftDuplicates(records, table, count, dos::sortThreads());
    if (foundCount_ == 0) {
        removeTempFiles();
        return BuildOutcome::NoDuplicates;
    }
    const BuildOutcome written = writeTables(records, table, count);
    if (written != BuildOutcome::Built) return written;

    statusWindow_->writeLine("Deleting temp files...");
    removeTempFiles();
    statusWindow_->writeLine("Done!");
    return BuildOutcome::Built;
}

BuildOutcome DupeScanner::writeTables(uint8_t* records, RecordReference* table, uint32_t count) {
    // The new pair is written beside the old one, which stays whole until the
    // new one is complete (TableCommit.h).
    if (!tables_.openTempCompanions()) return failTempFiles("Temp file not read");
    // A replacement left pending by an earlier failure goes first: its
    // DUPES_IDX.NEW must never meet the DUPES_DAT.NEW about to be written.
    tables::tablecommit::finishInterruptedCommit(programPath());
    fileio::DiskFile newIndex(fileio::pathBesideProgram(programPath(), tables::tablecommit::PartIndexName).c_str());
    fileio::DiskFile newData(fileio::pathBesideProgram(programPath(), tables::tablecommit::newNameOf("DUPES.DAT").c_str()).c_str());
    fileio::DiskFile newIdentity(fileio::pathBesideProgram(programPath(), tables::tablecommit::newNameOf("DUPES.INO").c_str()).c_str());
    fileio::DiskFile newNames(fileio::pathBesideProgram(programPath(), tables::tablecommit::newNameOf(NamesName).c_str()).c_str());
    fileio::DiskFile newLog(fileio::pathBesideProgram(programPath(), tables::tablecommit::newNameOf(LogName).c_str()).c_str());
    // Open files can't be removed: all are closed before the new set goes.
    auto closeNew = [&] {
        newIndex.close();
        newData.close();
        newIdentity.close();
        newNames.close();
        newLog.close();
    };
    auto fail = [&](const char* table) {
        closeNew();
        return this->failWriting(table);
    };
    auto failReading = [&] {
        closeNew();
        tables_.closeTempCompanions();
        tables::tablecommit::discardNewTables(programPath());
        return failTempFiles("Temp file not read");
    };
    if (!newIndex.open("wb")) {
        return fail(tables_.indexName());
    }
    if (!newData.open("wb")) {
        return fail(tables_.dataName());
    }
    if (!newIdentity.open("wb")) {
        return fail(tables_.identityName());
    }

    statusWindow_->print("Writing %s...", tables_.dataName());
    // The details in scan order, then the index, which takes their new
    // places: the table that could not be written, if any.
    enum class Unwritten { None, Data, Index };
    uint32_t kept = 0;
    auto writeDataAndIndex = [&] {
        // The kept records come in scan order, so their details lie in the
        // temporary data file in the order they are read.
        tables::ForwardReader tempData = tables_.tempDataReader();
        bool firstEntry = true;
        for (uint32_t r = 0; r < count; ++r) {
            uint8_t* bytes = records + static_cast<size_t>(r) * tables::IndexRecord::Size;
            if (tables::IndexRecord::dropped(bytes)) continue;
            const bool copied = tables_.copyDetails(tempData, bytes, newData, firstEntry);
            firstEntry = false;
            if (!copied) return Unwritten::Data;
        }
        // All of DUPES.DAT goes out before the index does, so that a disk that
        // fills up is reported against the table it stopped.
        if (newData.flush() != 0) return Unwritten::Data;
        uint8_t staging[tables::IndexRecord::Size];
        for (uint32_t i = 0; i < count; ++i) {
            if (table[i] == NotListed) continue;
            if (newIndex.writeThrough(tables::IndexRecord::Size, referencedName(records, table[i]), staging) !=
                tables::IndexRecord::Size)
                return Unwritten::Index;
            ++kept;
        }
        return newIndex.flush() != 0 ? Unwritten::Index : Unwritten::None;
    };

    // The identities are gathered in row order beside those writes, as many
    // as memory of their own holds (no more than the stable sort's keys
    // took); they go to the disk only after the index, so that a disk that
    // fills up stops the same table as before, and the rest follow. Without
    // that memory the record buffer holds the row of each scan record and,
    // after it, the companions' rows and their places as they are put in
    // order, once the index is out.
    const size_t slotsBytes = static_cast<size_t>(count) * sizeof(uint32_t);
    size_t gatherArea = 0;
    LargeBlock gatherBlock(nullptr, memory::releaseLarge);
    if (count >= RecordsWorthGathering) {
        const auto rows = static_cast<size_t>(count - std::count(table, table + count, NotListed));
        gatherArea = std::min(rows * (RowPlaceSize + tables::IdentityRecord::Size),
                              static_cast<size_t>(count) * GatherBytesPerRecord - slotsBytes);
        gatherArea = std::max(gatherArea, LeastCompanionArea);
        gatherBlock = allocateBlock(static_cast<uint32_t>(slotsBytes + gatherArea));
    }
    auto* gathering = static_cast<uint8_t*>(gatherBlock.get());
    auto* slots = reinterpret_cast<uint32_t*>(gathering ? gathering : records);
    uint8_t* area = gathering ? records : records + slotsBytes;
    size_t areaSize = static_cast<size_t>(count) * tables::IndexRecord::Size - (gathering ? 0 : slotsBytes);
    // A small build's buffer may not hold one long name and its place.
    uint8_t smallArea[LeastCompanionArea];
    if (areaSize < sizeof smallArea) {
        area = smallArea;
        areaSize = sizeof smallArea;
    }
    RowOrderCopy identities(
        [this] { return tables_.tempIdentityReader(); },
        [](RecordReference n) {
            return ScanPiece{n * static_cast<uint32_t>(tables::IdentityRecord::Size), tables::IdentityRecord::Size};
        },
        table, slots, count, gathering ? gathering + slotsBytes : area, gathering ? gatherArea : areaSize);
    bool gathered = false;
    auto gatherIdentities = [&] {
        slotsOfRows(table, count, [&](uint32_t i) { return table[i] != NotListed; }, slots);
        gathered = identities.gather();
    };
    Unwritten unwritten = Unwritten::None;
    if (gathering) {
        dos::runTasks(2, 2, [&](size_t task) {
            if (task == 0) unwritten = writeDataAndIndex();
            else gatherIdentities();
        });
    } else {
        unwritten = writeDataAndIndex();
        if (unwritten == Unwritten::None) gatherIdentities();
    }
    if (unwritten == Unwritten::Data) return fail(tables_.dataName());
    statusWindow_->print("and %s...", tables_.indexName());
    if (unwritten == Unwritten::Index) return fail(tables_.indexName());

    auto copied = [&](CompanionCopy copy, const char* name) {
        switch (copy) {
        case CompanionCopy::Copied: return BuildOutcome::Built;
        case CompanionCopy::SourceUnread: return failReading();
        case CompanionCopy::TargetUnwritten: break;
        }
        return fail(name);
    };
    for (bool part = gathered; part; part = identities.gather())
        if (!identities.write(newIdentity)) return fail(tables_.identityName());
    const BuildOutcome identitiesCopied = copied(identities.outcome(), tables_.identityName());
    if (identitiesCopied != BuildOutcome::Built) return identitiesCopied;
    // Its real name, where the scan's names say.
    if (!newNames.open("wb")) return fail(NamesName);
    const BuildOutcome names = copied(copyInRowOrder(
        [this] { return tables_.tempNameReader(); },
        [this](RecordReference n) {
            return ScanPiece{nameStarts_[n], static_cast<uint16_t>(nameStarts_[n + 1] - nameStarts_[n])};
        },
        table, slots, count, area, areaSize, newNames), NamesName);
    if (names != BuildOutcome::Built) return names;

    // Each group of equal names keeps one record more than its pairs.
    if (!newLog.open("wb") || !writeLog(newLog, count, kept - foundCount_)) return fail(LogName);
    if (newData.close() != 0) {
        return fail(tables_.dataName());
    }
    if (newIndex.close() != 0) {
        return fail(tables_.indexName());
    }
    if (newIdentity.close() != 0) {
        return fail(tables_.identityName());
    }
    if (newNames.close() != 0) return fail(NamesName);
    if (newLog.close() != 0) return fail(LogName);
    tables_.closeTempCompanions();
    if (!tables::tablecommit::commitNewTables(programPath())) {
        // Past the commit point the next start completes the replacement.
        removeTempFiles();
        statusWindow_->print("Can't replace tables");
        return BuildOutcome::CantWriteTables;
    }
    return BuildOutcome::Built;
}

bool DupeScanner::writeLog(fileio::DiskFile& log, uint32_t filesRecorded, uint32_t namesFoundMoreThanOnce) {
    BuildLogFacts facts;
    facts.time = dos::currentDateTime();
    for (const std::string& directory : searched_) {
        BuildLogFacts::SearchDirectory searched;
        searched.dosForm = directory;
        dos::hostPath(directory.c_str(), searched.hostPath);
        searched.identityKnown = dos::directoryIdentity(directory.c_str(), searched.identity);
        facts.searchDirectories.push_back(std::move(searched));
    }
    for (const std::string& directory : references_) {
        BuildLogFacts::SearchDirectory reference;
        reference.dosForm = directory;
        dos::hostPath(directory.c_str(), reference.hostPath);
        facts.referenceDirectories.push_back(std::move(reference));
    }
    facts.directoriesSearched = walkReport_.directoriesEntered;
    facts.filesRecorded = filesRecorded;
    facts.namesFoundMoreThanOnce = namesFoundMoreThanOnce;
    facts.passedOver = walkReport_.passedOver;
    const std::string text = buildLogText(facts);
    // In pieces the size of one write.
    constexpr size_t Piece = 0x8000;
    for (size_t at = 0; at < text.size(); at += Piece) {
        const auto length = static_cast<uint16_t>(std::min(Piece, text.size() - at));
        if (log.write(length, text.data() + at) != length) return false;
    }
    return !log.hasWriteError();
}

// The new set is incomplete: it goes, and the old one stays as it was.
BuildOutcome DupeScanner::failWriting(const char* table) {
    tables_.closeTempCompanions();
    tables::tablecommit::discardNewTables(programPath());
    removeTempFiles();
    statusWindow_->print("Can't write %s", table);
    return BuildOutcome::CantWriteTables;
}

BuildOutcome DupeScanner::failTempFiles(const char* message) {
    removeTempFiles();
    statusWindow_->print("%s", message);
    return BuildOutcome::CantWriteTempFiles;
}

void DupeScanner::removeTempFiles() { tables_.removeTempFiles(); }

} // namespace builder
