/*
 * Fills and slides the buffer of rows behind the list and shows the path of the current one.
 * setCapacity allocates the buffer; fillRows copies records into it from the tables' reading
 * position, which must stand at firstRecord_, and reloadFrom sets both together. The buffer covers
 * firstRecord_ up to but not including endRecord_, while viewTop_, viewBottom_ and current_ are
 * indexes into it, not record numbers. The marks in identical_ and the real names have to be
 * loaded before fillRows, which writes them into the row text.
 */
#include "list/DupeList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "fileio/PathBesideProgram.h"
#include "list/FormatRow.h"
#include "list/TableImage.h"
#include "list/RowFilePath.h"
#include "screen/PathEnd.h"
#include "platform/DosServices.h"
#include "platform/LargeMemory.h"

namespace list {

namespace {
constexpr uint32_t RecordSize = tables::IndexRecord::Size;
constexpr int MaxDirectoryLength = tables::DirectoryPathSize - 1;
// Record numbers stay below 2^31 (an index file of 4 GB at most holds fewer).
constexpr uint32_t MaxRecords = 0x7FFFFFFF;

int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }
constexpr uint16_t IdenticalColumn = 12;
constexpr uint8_t IdenticalMark = 0xF0;
} // namespace

DupeList::DupeList(screen::TextWindow* pathWindow, const char* title, uint16_t position, uint16_t size,
                   const char* programPath, tables::ReaderWait* readerWait)
    : ScrollList(title, position, size), recordDirectory_(fileio::pathBesideProgram(programPath, "")), tables_(programPath),
      pathWindow(pathWindow) {
    // Set before openTables, whose wait for another program depends on it.
    tables_.setReaderWait(readerWait);
    openTables();
    tables_.readRowsFrom(0);
}

DupeList::~DupeList() {
    closeTables();
    releaseRows();
}

void DupeList::countRecords() {
    // The division drops an incomplete record at the end of the index.
    const uint32_t records = tables_.indexBytes() / RecordSize;
    recordCount_ = static_cast<int32_t>(records < MaxRecords ? records : MaxRecords);
}

void DupeList::releaseRows() {
    memory::releaseLarge(rowPaths);
    rowPaths = nullptr;
    slots.reset();
    capacity_ = 0;
    firstRecord_ = endRecord_ = 0;
}

// Replaces the whole buffer, so the list starts again at record 0. If an allocation fails,
// releaseRows drops what was obtained and capacity_ stays 0: lastRow then gives -1 and fillRows
// reads nothing.
void DupeList::setCapacity(int16_t rows, uint16_t width) {
    prepareRows();
    releaseRows();
    textWidth = width;
    if (rows > 0) {
        slots.reset(new (std::nothrow) RowSlot[static_cast<size_t>(rows)]);
        bool complete = slots != nullptr;
        for (int16_t i = 0; complete && i < rows; ++i) {
            slots[i].text.reset(new (std::nothrow) char[width + 1u]());
            complete = slots[i].text != nullptr;
        }
        if (complete) rowPaths = static_cast<char*>(memory::allocateLarge(static_cast<uint32_t>(rows) * tables::DirectoryPathSize));
        if (complete && rowPaths) {
            std::memset(rowPaths, 0, static_cast<size_t>(rows) * tables::DirectoryPathSize);
            capacity_ = rows;
        } else {
            releaseRows();
        }
    }
    // releaseRows set firstRecord_ to 0, so the reader has to stand there too.
    tables_.readRowsFrom(0);
    fillRows();
    // With 100 records, 20 inner rows and 50 slots this is smaller(19, 49) = 19; with no records
    // it is -1.
    viewBottom_ = static_cast<int16_t>(smaller(smaller(recordCount_, innerRows()) - 1, lastRow()));
    compareFirst = tables::PathBuffer{};
    compareSecond = tables::PathBuffer{};
}

// countRecords comes before loadRealNames, which asks for recordCount_ names. Rows already in the
// buffer are not refilled here; reopen does that afterwards.
void DupeList::openTables() {
    writable_ = tables_.openTables();
    moved_.check(tables_.log());
    countRecords();
    refreshMarks();
    loadRealNames();
}

void DupeList::setLongNames(bool on) {
    longNames_ = on;
    loadRealNames();
}

void DupeList::loadRealNames() {
    if (longNames_ && recordCount_ > 0) tables_.loadRealNames(realNames_, static_cast<uint32_t>(recordCount_));
    else realNames_.clear();
}

void DupeList::closeTables() {
    tables_.closeTables();
    writable_ = false;
}

void DupeList::fillRows() {
    int16_t i = 0;
    // Stops at a full buffer, at the last record or at a failed read, and endRecord_ then covers
    // just the rows that were filled.
    while (i < capacity_ && firstRecord_ + i < recordCount_ && tables_.readNextRow(read_)) {
        RowSlot& row = slots[i];
        const std::string realName = realNames_.known()
                                         ? nameColumn(dos::shownText(realNames_.name(static_cast<uint32_t>(firstRecord_ + i))))
                                         : std::string();
        formatRow(read_, row.text.get(), textWidth + 1u, realNames_.known() ? realName.c_str() : nullptr);
        row.state = static_cast<RowState>(read_.state);
        row.record = firstRecord_ + i;
        const size_t nameLength = std::min(read_.name.size(), sizeof row.name - 1);
        std::memcpy(row.name, read_.name.data(), nameLength);
        row.name[nameLength] = '\0';
        row.pathKnown = read_.detailsKnown;
        if (read_.reference) row.state = static_cast<RowState>(row.state | RowReference);
        // The first of the two blanks after the name: code page 437's F0h.
        const auto record = static_cast<size_t>(row.record);
        // identical_ is empty when no marks could be worked out, hence the size test. In a text of
        // 12 columns index 12 is the terminator, so the mark needs a wider one.
        if (record < identical_.size() && identical_[record] && textWidth > IdenticalColumn)
            row.text[IdenticalColumn] = static_cast<char>(IdenticalMark);
        char* path = rowPaths + static_cast<size_t>(i) * tables::DirectoryPathSize;
        const size_t length = std::min(read_.directory.size(), size_t{MaxDirectoryLength});
        std::memcpy(path, read_.directory.data(), length);
        path[length] = '\0';
        ++i;
    }
    endRecord_ = firstRecord_ + i;
}

// A negative start counts as 0, so callers may subtract without checking: PageUp at firstRecord_
// 10 with half 25 asks for -15.
void DupeList::reloadFrom(int32_t record) {
    if (record < 0) record = 0;
    tables_.readRowsFrom(static_cast<uint32_t>(record));
    firstRecord_ = record;
    fillRows();
}

void DupeList::prepareMove(MoveKind kind) {
    if (capacity_ <= 0) return;
    const int rows = innerRows();
    const int half = capacity_ / 2;
    const int32_t count = recordCount_;
    switch (kind) {
    case MoveKind::Home:
        if (firstRecord_ > 0) {
            reloadFrom(0);
            viewTop_ = 0;
            redrawAll_ = true;
        }
        break;
    case MoveKind::End:
        if (endRecord_ < count) {
            reloadFrom(count - capacity_);
            redrawAll_ = true;
        }
        break;
    case MoveKind::PageUp:
        if (viewTop_ < rows && firstRecord_ > 0) {
            reloadFrom(firstRecord_ - half);
            redrawAll_ = true;
        }
        break;
    case MoveKind::PageDown:
    case MoveKind::LineDown: {
        // A page down needs viewBottom_ + rows inside the buffer, a line down just the slot below
        // viewBottom_. Neither slides once endRecord_ has reached the last record.
        const bool slide = kind == MoveKind::PageDown ? viewBottom_ + rows >= capacity_ && endRecord_ < count
                                                      : viewBottom_ == capacity_ - 1 && endRecord_ < count;
        if (!slide) break;
        const int32_t oldFirst = firstRecord_;
        // With 50 slots, records 0 to 49 loaded and 200 in the table, this is smaller(75, 200) -
        // 50 = 25. With 60 in the table it is 10, which keeps the buffer full at the end.
        reloadFrom(smaller(endRecord_ + half, count) - capacity_);
        if (kind == MoveKind::LineDown) {
            // The indexes go back by the distance slid, so they still name the same records: with
            // d = 25, slot 49 becomes slot 24.
            const int16_t d = static_cast<int16_t>(firstRecord_ - oldFirst);
            viewTop_ = static_cast<int16_t>(viewTop_ - d);
            viewBottom_ = static_cast<int16_t>(viewBottom_ - d);
            current_ = static_cast<int16_t>(current_ - d);
        }
        redrawAll_ = true;
        break;
    }
    case MoveKind::LineUp:
        if (viewTop_ == 0 && firstRecord_ > 0) {
            // Near the start the slide is shorter: firstRecord_ 10 and half 25 give d = 10, and
            // viewTop_ goes from 0 to 10, which is still record 10.
            const auto d = static_cast<int16_t>(smaller(firstRecord_, half));
            reloadFrom(firstRecord_ - d);
            viewTop_ = static_cast<int16_t>(viewTop_ + d);
            viewBottom_ = static_cast<int16_t>(viewBottom_ + d);
            current_ = static_cast<int16_t>(current_ + d);
        }
        break;
    }
}

// The bound is capacity_, not lastRow(), so a slot that the latest fill did not reach is returned
// too, with its earlier contents.
const RowSlot* DupeList::slot(int16_t index) const {
    if (!slots || index < 0 || index >= capacity_) return nullptr;
    return &slots[index];
}

const char* DupeList::rowText(int16_t index) {
    const RowSlot* row = slot(index);
    return row ? row->text.get() : "";
}

RowState DupeList::rowState(int16_t index) {
    const RowSlot* row = slot(index);
    return row ? row->state : RowPlain;
}

// Text is cut at textWidth, which leaves the last byte for the terminator; null empties the row.
void DupeList::setRowText(int16_t index, const char* text) {
    if (!slot(index)) return;
    char* target = slots[index].text.get();
    const size_t length = text ? strnlen(text, textWidth) : 0;
    if (length) std::memcpy(target, text, length);
    target[length] = '\0';
}

void DupeList::setRowState(int16_t index, RowState state) {
    if (slot(index)) slots[index].state = state;
}

// Index of the last filled slot, -1 when there is none: records 180 to 199 in 50 slots give 19.
int16_t DupeList::lastRow() { return static_cast<int16_t>(smaller(endRecord_ - firstRecord_ - 1, capacity_ - 1)); }

const char* DupeList::rowPath(int16_t index) const {
    if (!rowPaths || !slot(index)) return "";
    return rowPaths + static_cast<size_t>(index) * tables::DirectoryPathSize;
}

void DupeList::show() {
    ScrollList::show();
    showPath();
}

void DupeList::handleKey(KeyCode key) {
    switch (key) {
    case keys::Home: home(); break;
    case keys::Up: lineUp(); break;
    case keys::PageUp: pageUp(); break;
    case keys::End: end(); break;
    case keys::Down: lineDown(); break;
    case keys::PageDown: pageDown(); break;
    default: break;
    }
    // A slide asks for a full redraw for the key that caused it; left set, the flag would carry
    // over to the next key.
    redrawAll_ = false;
    showPath();
}

void DupeList::showPath() {
    if (!pathWindow) return;
    pathWindow->clearInside();
    // A file that is gone has no host path: its row shows the DOS directory.
    std::string hostText;
    tables::PathBuffer filePath;
    // currentPath fills filePath as it is tested, so it must stay ahead of hostPathText here.
    if (longNames_ && currentPath(filePath)[0] != '\0' && dos::hostPathText(filePath.text, hostText)) {
        pathWindow->putText(0, 0, screen::fitPathEnd(hostText, pathWindow->innerColumns()).c_str(), pathWindow->attribute());
        return;
    }
    // A directory too long for the window keeps its end.
    const std::string directory = empty() ? std::string() : std::string(rowPath(current_));
    pathWindow->putText(0, 0, screen::fitPathEnd(directory, pathWindow->innerColumns()).c_str(), pathWindow->attribute());
}

// A row whose details could not be read gives an empty path even though its name is known, so
// markForCompare marks nothing and deleteCurrent removes nothing.
const char* DupeList::currentPath(tables::PathBuffer& path) {
    path.text[0] = '\0';
    const RowSlot* row = empty() ? nullptr : slot(current_);
    if (row && row->pathKnown) rowFilePath(rowPath(current_), row->name, path.text, tables::PathBuffer::Size);
    return path.text;
}

// Keeps the allocated slots and refills them from record 0. openTables has to run before fillRows,
// which uses the new count, marks and real names.
void DupeList::reopen() {
    firstRecord_ = endRecord_ = 0;
    openTables();
    tables_.readRowsFrom(0);
    viewTop_ = 0;
    current_ = 0;
    fillRows();
    viewBottom_ = static_cast<int16_t>(smaller(smaller(recordCount_, innerRows()) - 1, lastRow()));
    clearInside();
    drawRows();
    showPath();
}

void DupeList::refreshMarks() {
    // Cleared first, so a table without sets or an image that fails to load leaves no marks. Rows
    // in the buffer show a change only after fillRows runs again.
    identical_.clear();
    if (tables_.sets.empty()) return;
    TableImage image;
    if (!loadImage(image, false)) return;
    identical_ = identicalCopies(image);
}

} // namespace list
