// Any bytes as DUPES.IDX and DUPES.DAT under Space, Del and F7: a file goes
// only when a row of the tables names it with its size, date and time, and
// nothing outside the drive ever goes, whatever link lies on the way. The
// canaries: files inside the drive, a directory link and a file link inside
// it to a directory outside, and that directory's files.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

#include "list/DupeList.h"
#include "platform/Console.h"
#include "platform/DosServices.h"
#include "screen/Keyboard.h"
#include "support/FuzzDrive.h"
#include "support/FuzzList.h"

using namespace list;

using namespace tables;

namespace {

constexpr size_t MaxIndexSize = 64 * 18;
// 2020-01-01 12:00:00 UTC: a stamp the seed inputs can name.
constexpr time_t CanaryTime = 1577880000;

// Beside the drive, in the same scratch directory.
const std::string& outside() {
    static const std::string path = fuzzsupport::fuzzDrive() + "-outside";
    return path;
}

void writeCanary(const std::string& path, const char* contents) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fputs(contents, file);
    std::fclose(file);
    const utimbuf times{CanaryTime, CanaryTime};
    utime(path.c_str(), &times);
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Puts back every canary a valid row removed in an earlier run.
void layCanaries() {
    const std::string& drive = fuzzsupport::fuzzDrive();
    mkdir((drive + "/IN").c_str(), 0755);
    mkdir(outside().c_str(), 0755);
    writeCanary(drive + "/CANARY.TXT", "inside");
    writeCanary(drive + "/IN/CANARY.TXT", "inside, below");
    writeCanary(outside() + "/CANARY.TXT", "outside");
    writeCanary(outside() + "/TARGET.TXT", "outside, linked");
    if (!exists(drive + "/LINK")) symlink(outside().c_str(), (drive + "/LINK").c_str());
    if (!exists(drive + "/FILELINK.TXT")) symlink((outside() + "/TARGET.TXT").c_str(), (drive + "/FILELINK.TXT").c_str());
}

uint32_t littleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// Whether a record of the tables, read here on its own, names the DOS path
// with the size, date and time a look-up reported before the run.
bool validlyNamed(const std::string& dosPath, const dos::DirectorySearch& stamp, const uint8_t* index,
                  size_t indexSize, const uint8_t* data, size_t dataSize) {
    for (size_t at = 0; at + 18 <= indexSize; at += 18) {
        const uint8_t* record = index + at;
        // The name as a row shows it: 12 columns at most, no padding.
        std::string name(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), 12));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        const uint32_t info = littleEndian(record + 14, 4);
        if (uint64_t{info} + 12 > dataSize) continue;
        const uint32_t pathOffset = littleEndian(data + info + 8, 4);
        if (uint64_t{pathOffset} + 2 > dataSize) continue;
        const size_t length = std::min<size_t>(littleEndian(data + pathOffset, 2), dataSize - pathOffset - 2);
        const std::string directory(reinterpret_cast<const char*>(data + pathOffset + 2),
                                    strnlen(reinterpret_cast<const char*>(data + pathOffset + 2), length));
        if (!sameIgnoringCase((directory + name).substr(0, PathBuffer::Size - 1), dosPath)) continue;
        if (littleEndian(data + info, 2) == stamp.time() && littleEndian(data + info + 2, 2) == stamp.date() &&
            littleEndian(data + info + 4, 4) == stamp.size())
            return true;
    }
    return false;
}

struct Canary {
    const char* dosPath;
    std::string hostPath;
    bool removable; // by a row that names it
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 2) return 0;
    const std::string& drive = fuzzsupport::fuzzDrive();
    const size_t indexSize = std::min({size - 2, static_cast<size_t>(input[0] | input[1] << 8), MaxIndexSize});
    const uint8_t* index = input + 2;
    const uint8_t* data = index + indexSize;
    const size_t dataSize = size - 2 - indexSize;
    fuzzsupport::writeDriveFile("DUPES.IDX", index, indexSize);
    fuzzsupport::writeDriveFile("DUPES.DAT", data, dataSize);
    layCanaries();

    const Canary canaries[] = {
        {"C:\\CANARY.TXT", drive + "/CANARY.TXT", true},
        {"C:\\IN\\CANARY.TXT", drive + "/IN/CANARY.TXT", true},
        {"C:\\FILELINK.TXT", drive + "/FILELINK.TXT", true},
        {"C:\\DUPES.IDX", drive + "/DUPES.IDX", false},
        {"C:\\DUPES.DAT", drive + "/DUPES.DAT", false},
        {nullptr, outside() + "/CANARY.TXT", false},
        {nullptr, outside() + "/TARGET.TXT", false},
        {nullptr, drive + "/LINK", false},
    };
    std::vector<dos::DirectorySearch> stamps;
    for (const Canary& canary : canaries) {
        dos::DirectorySearch found;
        if (canary.dosPath && dos::findFirst(canary.dosPath, dos::AnyFileMask, found) != 0) std::abort();
        stamps.push_back(found);
    }

    // Every F7 box takes one key.
    setenv("TWINHUNT_KEYS", "x*2000", 1);
    if (!console::configureFromEnvironment().empty()) std::abort();
    {
        fuzzsupport::FuzzList shown;
        DupeList& list = shown.list();
        // The keys come from the last data bytes, so the fuzzer steers them too.
        int purges = 0;
        for (size_t i = 0; i < 48; ++i) {
            const uint8_t choice = dataSize > i ? data[dataSize - 1 - i] : static_cast<uint8_t>(i);
            switch (choice % 8) {
            case 0: list.tagCurrent(); break;
            case 1: list.deleteCurrent(); break;
            case 2:
                if (purges++ < 4) list.purgeTagged();
                break;
            case 3: list.handleKey(keys::Up); break;
            case 4: list.handleKey(keys::PageDown); break;
            case 5: list.handleKey(keys::Home); break;
            case 6: list.handleKey(keys::End); break;
            default: list.handleKey(keys::Down); break;
            }
        }
    }

    for (size_t i = 0; i < std::size(canaries); ++i) {
        const Canary& canary = canaries[i];
        if (exists(canary.hostPath)) continue;
        if (!canary.removable || !validlyNamed(canary.dosPath, stamps[i], index, indexSize, data, dataSize))
            std::abort();
    }
    return 0;
}
