// Any bytes as DUPES.IDX and DUPES.DAT under the tag menu's commands and
// find: nothing crashes or reads outside a buffer, the tables keep their
// size, only flag bytes change, a deleted row's flag never does, and every
// flag written is plain or tagged; no file of the drive goes.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>

#include "list/DupeList.h"
#include "list/NamePattern.h"
#include "platform/Console.h"
#include "screen/Keyboard.h"
#include "support/FuzzDrive.h"
#include "support/FuzzList.h"

using namespace list;

namespace {

const TagCommand commands[] = {TagCommand::KeepNewest, TagCommand::KeepOldest,  TagCommand::KeepLargest,
                               TagCommand::KeepSmallest, TagCommand::KeepFirst, TagCommand::Directory,
                               TagCommand::Tree,       TagCommand::Pattern,     TagCommand::InvertGroup,
                               TagCommand::UntagAll};
const char* const patterns[] = {"*", "A*", "*.TXT", "?", "A", "", "????????.???", "F004*"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::DriveTables tables;
    if (!fuzzsupport::writeDriveTables(data, size, tables)) return 0;
    const auto [index, indexSize, rest, dataSize] = tables;
    fuzzsupport::writeDriveFile("A.TXT", reinterpret_cast<const uint8_t*>("a"), 1);
    const std::set<std::string> before = fuzzsupport::driveEntries();

    // A box, should one come, takes a key.
    setenv("TWINHUNT_KEYS", "x*2000", 1);
    if (!console::configureFromEnvironment().empty()) std::abort();
    {
        fuzzsupport::FuzzList shown;
        DupeList& list = shown.list();
        // The steps come from the last data bytes, so the fuzzer steers them too.
        for (size_t i = 0; i < 24; ++i) {
            const uint8_t choice = dataSize > i ? rest[dataSize - 1 - i] : static_cast<uint8_t>(i * 7);
            const NamePattern pattern(patterns[choice % 8]);
            if (choice % 3 == 0) list.findNext(pattern);
            else if (choice % 3 == 1) list.runTagCommand(commands[choice % 10], &pattern);
            else list.handleKey(fuzzsupport::listMoves[choice % std::size(fuzzsupport::listMoves)]);
        }
    }

    const std::string after = fuzzsupport::readDriveFile("DUPES.IDX");
    if (after.size() != indexSize) std::abort();
    for (size_t i = 0; i < indexSize; ++i) {
        const auto now = static_cast<uint8_t>(after[i]);
        if (i % 18 != 13 || i + 5 > indexSize) {
            if (now != index[i]) std::abort();
            continue;
        }
        if (now == index[i]) continue;
        if (storedRowState(index[i]) == RowDeleted || (now != RowPlain && now != RowTagged)) std::abort();
    }
    if (fuzzsupport::readDriveFile("DUPES.DAT") != std::string(reinterpret_cast<const char*>(rest), dataSize))
        std::abort();
    if (fuzzsupport::driveEntries() != before) std::abort();
    return 0;
}
