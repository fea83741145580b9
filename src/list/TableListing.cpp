#include "list/TableListing.h"

#include <cstdio>
#include <map>
#include <vector>

#include "list/TableImage.h"
#include "platform/DosServices.h"
#include "platform/EscapedText.h"
#include "tables/ReaderWait.h"
#include "tables/TableRecords.h"

namespace list {

namespace {

const char* stateText(RowState state) {
    if (state & RowDeleted) return "deleted";
    if (state & RowTagged) return "tagged";
    if (state & RowReference) return "reference";
    return "";
}

// Unpacks the DOS bit fields: 7 bits of year from 1980, 4 of month, 5 of day, then 5 of hour, 6 of
// minute and 5 of two-second steps. Date 0x5A21 with time 0x6C2F gives 2025-01-01 13:33:30. Fields
// out of range are printed as they are; even the largest values fit the buffer.
std::string modifiedText(uint16_t date, uint16_t time) {
    char text[24];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", 1980u + (date >> 9), date >> 5 & 0x0Fu,
                  date & 0x1Fu, time >> 11 & 0x1Fu, time >> 5 & 0x3Fu, (time & 0x1Fu) * 2);
    return text;
}

// A JSON string that holds the field's escaped text as it stands: its
// backslashes are escaped first, so no name's text can pass for another's
// escape, and a quote is escaped as JSON wants. The escaped text holds no
// control character.
std::string jsonString(const std::string& field) {
    std::string json = "\"";
    for (const char c : platform::escapeForUtf8(field)) {
        if (c == '\\' || c == '"') json += '\\';
        json += c;
    }
    return json + "\"";
}

// The listing waits some seconds for a program that holds the tables, then
// gives up: a script is never left hanging.
class ListingWait : public tables::ReaderWait {
public:
    uint32_t patience() const override { return 10'000; }
    bool waitOn() override { return false; }
    void waitEnded() override {}
};

// The host path of every record of the image (empty where it can't be
// found), looked up a directory at a time: one walk and one listing for all
// the records of a directory, wherever the name order puts them.
class HostPaths {
public:
    explicit HostPaths(const TableImage& image) : start_(static_cast<size_t>(image.count())), length_(start_.size()) {
        std::map<std::string_view, std::vector<int32_t>> byDirectory;
        for (int32_t i = 0; i < image.count(); ++i) {
            const tables::TableRecord row = image.row(i);
            if (row.detailsKnown) byDirectory[row.directory].push_back(i);
        }
        std::vector<std::string> names;
        std::vector<std::string> paths;
        for (const auto& [directory, records] : byDirectory) {
            names.clear();
            for (int32_t record : records) names.emplace_back(image.row(record).name);
            if (!dos::hostPathsIn(std::string(directory).c_str(), names, paths)) continue;
            for (size_t i = 0; i < records.size(); ++i) {
                const auto record = static_cast<size_t>(records[i]);
                start_[record] = static_cast<uint32_t>(pool_.size());
                pool_ += paths[i];
                length_[record] = static_cast<uint32_t>(paths[i].size());
            }
        }
    }
    std::string_view of(int32_t record) const {
        const auto i = static_cast<size_t>(record);
        return std::string_view(pool_).substr(start_[i], length_[i]);
    }

private:
    std::string pool_;
    std::vector<uint32_t> start_;
    std::vector<uint32_t> length_;
};

} // namespace

std::string listingHeader(ListFormat format) {
    return format == ListFormat::Text ? "group\tstate\tsize\tmodified\tdos_path\thost_path\tsame\n" : "";
}

std::string listingLine(const ListedRecord& record, ListFormat format) {
    const std::string group = std::to_string(record.group);
    const std::string size = record.detailsKnown ? std::to_string(record.size) : "";
    const std::string modified = record.detailsKnown ? modifiedText(record.date, record.time) : "";
    const std::string same = record.same != 0 ? std::to_string(record.same) : "";
    if (format == ListFormat::Text) {
        return group + '\t' + stateText(record.state) + '\t' + size + '\t' + modified + '\t' +
               platform::escapeForUtf8(record.dosPath) + '\t' + platform::escapeForUtf8(record.hostPath) + '\t' + same +
               '\n';
    }
    return "{\"group\":" + group + ",\"state\":\"" + stateText(record.state) +
           "\",\"size\":" + (size.empty() ? "null" : size) + ",\"modified\":" + jsonString(modified) +
           ",\"dos_path\":" + jsonString(record.dosPath) + ",\"host_path\":" + jsonString(record.hostPath) +
           ",\"same\":" + (same.empty() ? "null" : same) + "}\n";
}

ListingResult listTables(const char* programPath, ListFormat format) {
    tables::DupeTableSet tables(programPath);
    ListingWait wait;
    tables.setReaderWait(&wait);
    // The open the list makes, under the lock that keeps a commit's renames
    // away from it, so that the pair read is one build's.
    tables.openTables(false);
    switch (tables.lockOutcome()) {
    case tables::TablesLock::Outcome::NotALockFile: return ListingResult::LockNotAFile;
    case tables::TablesLock::Outcome::HeldElsewhere: return ListingResult::LockHeld;
    case tables::TablesLock::Outcome::Held:
    case tables::TablesLock::Outcome::NoLockHere: break;
    }
    if (tables.commitInterrupted()) return ListingResult::CommitInterrupted;
    if (!tables.tablesOpen()) return ListingResult::NoTables;
    TableImage image;
    image.setReferences(tables.referenceDirectories());
    // Kept past the close of the tables below, for the rows.
    const std::vector<tables::SetRecord> sets = std::move(tables.sets);
    image.setSets(&sets);
    if (!image.loadIndex(tables, static_cast<int32_t>(tables.indexBytes() / tables::IndexRecord::Size)) || !image.loadData(tables))
        return ListingResult::TablesDamaged;
    image.loadWholeSizes(tables);
    tables.closeTables();

    const HostPaths hostPaths(image);
    int failed = dos::writeStandardOutputBytes(listingHeader(format).data(), listingHeader(format).size());
    ListedRecord record;
    record.group = 0;
    std::string_view previousName;
    for (int32_t i = 0; i < image.count() && failed == 0; ++i) {
        const tables::TableRecord row = image.row(i);
        if (i == 0 || row.name != previousName) ++record.group;
        previousName = row.name;
        const auto state = static_cast<RowState>(row.state);
        record.state = row.reference ? static_cast<RowState>(state | RowReference) : state;
        record.detailsKnown = row.detailsKnown;
        record.size = row.size;
        record.date = row.date;
        record.time = row.time;
        record.dosPath = std::string(row.directory) + std::string(row.name);
        record.hostPath = hostPaths.of(i);
        record.same = row.set;
        const std::string line = listingLine(record, format);
        failed = dos::writeStandardOutputBytes(line.data(), line.size());
    }
    if (failed == 0) failed = dos::flushStandardOutput();
    if (failed == dos::ErrorBrokenPipe) return ListingResult::OutputClosed;
    return failed == 0 ? ListingResult::Listed : ListingResult::WriteFailed;
}

} // namespace list
