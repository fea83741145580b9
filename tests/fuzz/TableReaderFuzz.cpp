// Any bytes as DUPES.IDX and DUPES.DAT under the list: moving through it,
// building paths and comparing never crash, never read outside a buffer, and
// never write a table or remove a file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "list/DupeList.h"
#include "screen/Keyboard.h"
#include "support/FuzzDrive.h"
#include "support/FuzzList.h"

using namespace list;

using namespace tables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::DriveTables tables;
    if (!fuzzsupport::writeDriveTables(data, size, tables)) return 0;
    const auto [index, indexSize, rest, dataSize] = tables;
    // Files the table may name: they must all survive.
    fuzzsupport::writeDriveFile("A.TXT", reinterpret_cast<const uint8_t*>("a"), 1);
    const std::set<std::string> before = fuzzsupport::driveEntries();

    {
        fuzzsupport::FuzzList shown;
        DupeList& list = shown.list();
        // The moves come from the last data bytes, so the fuzzer steers them too.
        for (size_t i = 0; i < 64; ++i) {
            uint8_t choice = dataSize > i ? rest[dataSize - 1 - i] : static_cast<uint8_t>(i);
            list.handleKey(fuzzsupport::listMoves[choice % std::size(fuzzsupport::listMoves)]);
            if (choice % 7 == 0) {
                PathBuffer path;
                std::memset(path.text, 0x55, sizeof path.text);
                list.currentPath(path);
                if (std::memchr(path.text, '\0', sizeof path.text) == nullptr) std::abort();
            }
            if (choice % 11 == 0 && list.markForCompare()) list.compareMarked();
        }
    }

    if (fuzzsupport::driveEntries() != before) std::abort();
    if (fuzzsupport::readDriveFile("DUPES.IDX") != std::string(reinterpret_cast<const char*>(index), indexSize))
        std::abort();
    if (fuzzsupport::readDriveFile("DUPES.DAT") != std::string(reinterpret_cast<const char*>(rest), dataSize))
        std::abort();
    return 0;
}
