// The tag menu (F8) and find (/ and F3): commands over the whole table. The
// rows on the screen are read back from DUPES.IDX after every command, so
// that they show what the table holds.
#include <vector>

#include "list/DupeList.h"
#include "list/TableImage.h"
#include "list/TagMenu.h"
#include "screen/InputBox.h"
#include "screen/MessageBox.h"

namespace list {

namespace {

constexpr uint32_t RecordSize = tables::IndexRecord::Size;
constexpr size_t NameSize = sizeof tables::IndexRecord::name;
// A pattern is an 8.3 name at most.
constexpr size_t PatternLength = 12;
// Records read a block when searching: as many as one transfer carries.
constexpr int32_t BlockRecords = 0xFFFF / RecordSize;
constexpr char PressAnyKey[] = "Press any key to continue...";
constexpr char UnableToTag[] = "Unable to Tag Files:";

// Tells whether a command needs DUPES.DAT read as well as the index. A command not named in the
// cases falls to true, so a new one gets the details unless it is listed here as doing without
// them.
bool needsDetails(TagCommand command) {
    switch (command) {
    case TagCommand::KeepFirst:
    case TagCommand::Pattern:
    case TagCommand::InvertGroup:
    case TagCommand::UntagAll: return false;
    default: return true;
    }
}

void tellFailure(DupeList::TagResult result) {
    switch (result) {
    case DupeList::TagResult::NoMemory:
        screen::MessageBox(UnableToTag, "Not enough memory to read the whole table", PressAnyKey);
        break;
    case DupeList::TagResult::ReadOnly:
        screen::MessageBox(UnableToTag, "The tables can't be written; no tag was changed", PressAnyKey);
        break;
    case DupeList::TagResult::WriteFailed:
        screen::MessageBox(UnableToTag, "Writing the tags failed; the tables are as before", PressAnyKey);
        break;
    case DupeList::TagResult::WriteFailedChanged:
        screen::MessageBox(UnableToTag, "Writing the tags failed; the list shows what was written", PressAnyKey);
        break;
    default: break;
    }
}

} // namespace

int32_t DupeList::currentRecord() {
    const RowSlot* row = slot(current_);
    return row && current_ <= lastRow() ? row->record : -1;
}

// The result tells only of the index and data reads. The reference directories, sets and real
// names are attached even after a failed load, so callers must test it before using the image.
bool DupeList::loadImage(TableImage& image, bool withData) {
    bool loaded = image.loadIndex(tables_, recordCount_);
    // Which rows are reference rows only their directories tell.
    if (loaded && (withData || !tables_.referenceDirectories().empty())) loaded = image.loadData(tables_);
    if (loaded) image.loadWholeSizes(tables_);
    image.setReferences(tables_.referenceDirectories());
    image.setSets(&tables_.sets);
    if (realNames_.known()) image.setRealNames(&realNames_);
    return loaded;
}

// Compare and KeepIdentical are handed back for the caller to run; any other command is carried
// out here. An empty result therefore means nothing is left to do, whether the command ran, failed
// with a message or was cancelled. The image read for the menu's counts also serves the command.
std::optional<TagCommand> DupeList::tagMenu() {
    if (empty()) return std::nullopt;
    TableImage image;
    const bool loaded = loadImage(image, true);
    const TagMenu menu(loaded ? std::optional<TagCounts>(countTags(image)) : std::nullopt);
    if (!menu.command()) return std::nullopt;
    if (*menu.command() == TagCommand::Compare || *menu.command() == TagCommand::KeepIdentical) return menu.command();
    NamePattern pattern;
    if (*menu.command() == TagCommand::Pattern) {
        const screen::InputBox prompt("Tag Names Matching", PatternLength);
        if (!prompt.accepted()) return std::nullopt;
        pattern = NamePattern(prompt.text().c_str());
    }
    const TagResult result = loaded ? applyTagCommand(image, *menu.command(), &pattern) : TagResult::NoMemory;
    tellFailure(result);
    return std::nullopt;
}

// An empty result means the table could not be read, so callers must not take it for zero. Zero is
// also the answer, without any reading, when canAct() is false.
std::optional<int64_t> DupeList::namesLosingEveryFile() {
    if (!canAct()) return 0;
    TableImage image;
    if (!loadImage(image, true)) return std::nullopt;
    return countTags(image).fullGroups;
}

DupeList::TagResult DupeList::runTagCommand(TagCommand command, const NamePattern* pattern) {
    if (empty()) return TagResult::Unchanged;
    TableImage image;
    const bool loaded = loadImage(image, needsDetails(command));
    // This has to come before applyTagCommand, which works out the new states from the image as it
    // then stands.
    if (loaded && command == TagCommand::KeepIdentical) forgetChangedFiles(image);
    const TagResult result = loaded ? applyTagCommand(image, command, pattern) : TagResult::NoMemory;
    tellFailure(result);
    return result;
}

// Works out the state each row would have, writes the tables only if one differs, and reads the
// rows on the screen back whether the write succeeded or not.
DupeList::TagResult DupeList::applyTagCommand(TableImage& image, TagCommand command, const NamePattern* pattern) {
    const std::vector<RowState> states = tagStates(image, {command, currentRecord(), pattern});
    bool changes = false;
    for (int32_t i = 0; i < image.count() && !changes; ++i) changes = static_cast<RowState>(image.row(i).state) != states[static_cast<size_t>(i)];
    if (!changes) return TagResult::Unchanged;
    // Tested after the comparison, so on read-only tables a command that would change nothing ends
    // as Unchanged, without a message.
    if (!writable_) return TagResult::ReadOnly;

    TagResult result = TagResult::Done;
    if (!image.store(tables_, states)) {
        // A stream whose write failed may still hold part of it: the undo
        // goes through streams opened afresh.
        openTables();
        // writable_ is read only after the reopening. WriteFailed promises that the undo went
        // through; if the tables can't be written or the undo fails, some new states may remain.
        result = writable_ && image.undo(tables_) ? TagResult::WriteFailed : TagResult::WriteFailedChanged;
    }
    reloadFrom(firstRecord_);
    if (current_ > lastRow()) current_ = lastRow() < 0 ? 0 : lastRow();
    drawRows();
    return result;
}

void DupeList::findPrompt() {
    const screen::InputBox prompt("Find Name", PatternLength);
    if (!prompt.accepted()) return;
    // An accepted empty text is stored too: it matches no name, and findAgain then prompts again.
    // A cancelled prompt keeps the previous pattern.
    lastFind_ = NamePattern(prompt.text().c_str());
    showFind(lastFind_);
}

void DupeList::findAgain() {
    if (lastFind_.empty()) {
        findPrompt();
        return;
    }
    showFind(lastFind_);
}

void DupeList::showFind(const NamePattern& pattern) {
    if (!findNext(pattern)) screen::MessageBox("Find Name", "Not found", PressAnyKey);
}

// The current record is looked at last, so a sole match there is found again. With 10 records and
// record 7 current, 8 and 9 come first, then 0 to 7.
bool DupeList::findNext(const NamePattern& pattern) {
    const int32_t from = currentRecord();
    if (from < 0 || recordCount_ <= 0) return false;
    std::vector<uint8_t> block(static_cast<size_t>(BlockRecords) * RecordSize);
    int32_t found = -1;
    // The records after the current one, then from the top up to it.
    int32_t record = from + 1 < recordCount_ ? from + 1 : 0;
    for (int32_t searched = 0; searched < recordCount_ && found < 0;) {
        int32_t records = recordCount_ - record < BlockRecords ? recordCount_ - record : BlockRecords;
        if (records > recordCount_ - searched) records = recordCount_ - searched;
        const auto bytes = static_cast<uint16_t>(static_cast<uint32_t>(records) * RecordSize);
        const uint16_t got = tables_.readIndexAt(static_cast<uint32_t>(record) * RecordSize, bytes, block.data());
        // After a short read only the complete records are compared, yet searched and record
        // advance by the full request, so the loop ends even if reads fail.
        const int32_t whole = got / static_cast<int32_t>(RecordSize);
        for (int32_t i = 0; i < whole && found < 0; ++i) {
            const char* name = reinterpret_cast<const char*>(block.data() + static_cast<size_t>(i) * RecordSize);
            const std::string_view realName = realNames_.name(static_cast<uint32_t>(record + i));
            if (pattern.matchesEither(std::string_view(name, strnlen(name, NameSize - 1)), realName))
                found = record + i;
        }
        searched += records;
        record += records;
        if (record >= recordCount_) record = 0;
    }
    if (found < 0) return false;
    showRecord(found);
    return true;
}

void DupeList::showRecord(int32_t record) {
    if (capacity_ <= 0 || record < 0 || record >= recordCount_) return;
    const int rows = innerRows();
    if (record >= firstRecord_ && record < endRecord_) {
        const auto index = static_cast<int16_t>(record - firstRecord_);
        if (index >= viewTop_ && index <= viewBottom_) {
            drawRow(current_ - viewTop_, current_, 0);
            current_ = index;
            drawRow(current_ - viewTop_, current_, 1);
            showPath();
            return;
        }
    }
    // Puts the record on the bottom line with as many earlier rows buffered as fit, or leaves it
    // in the first screenful if it lies there. With 20 lines, a capacity of 100 and 1000 records,
    // record 250 gives bottom 250 and first 151, so buffer rows 80 to 99 are shown; record 5 gives
    // bottom 19 and first 0.
    const int32_t shown = recordCount_ < rows ? recordCount_ : rows;
    const int32_t bottom = record > shown - 1 ? record : shown - 1;
    const int32_t first = bottom - (capacity_ - 1) > 0 ? bottom - (capacity_ - 1) : 0;
    reloadFrom(first);
    const int16_t last = lastRow();
    if (last < 0) return;
    const auto wantedBottom = static_cast<int16_t>(bottom - first);
    viewBottom_ = wantedBottom < last ? wantedBottom : last;
    viewTop_ = static_cast<int16_t>(viewBottom_ - (rows - 1) > 0 ? viewBottom_ - (rows - 1) : 0);
    const auto index = static_cast<int16_t>(record - first);
    current_ = index < viewBottom_ ? index : viewBottom_;
    drawRows();
    showPath();
}

} // namespace list
