/*
 * Gives fuzz targets one scratch drive per process and writes, reads and lists files in its root.
 * The other functions reach it through fuzzDrive(), so the first call sets it up and later ones
 * reuse it. Files stay from one input to the next until something overwrites or removes them.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <stdexcept>

#include "platform/Console.h"
#include "support/FuzzDrive.h"
#include "support/ScratchDrive.h"

namespace fuzzsupport {

const std::string& fuzzDrive() {
    // The drive's root is the program's directory and the working directory;
    // the drive goes when the process ends.
    static testsupport::ScratchDrive drive(testsupport::ScratchDrive::Home::AtTheRoot);
    // Runs once; if it throws, the static stays unset and the next call tries again.
    static const std::string root = [] {
        setenv("TWINHUNT_KEYS", "", 1);
        drive.enter("");
        std::string complaint = drive.configure();
        if (complaint.empty()) complaint = console::configureFromEnvironment();
        if (!complaint.empty()) throw std::runtime_error(complaint);
        return drive.drive();
    }();
    return root;
}

void writeDriveFile(const char* name, const uint8_t* data, size_t size) {
    std::string path = fuzzDrive() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

std::string readDriveFile(const char* name) {
    std::string contents;
    FILE* file = std::fopen((fuzzDrive() + "/" + name).c_str(), "rb");
    // A missing file reads as an empty one.
    if (!file) return contents;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, n);
    std::fclose(file);
    return contents;
}

std::set<std::string> driveEntries() {
    std::set<std::string> names;
    if (DIR* dir = opendir(fuzzDrive().c_str())) {
        while (dirent* entry = readdir(dir)) names.insert(entry->d_name);
        closedir(dir);
    }
    return names;
}

bool writeDriveTables(const uint8_t* data, size_t size, DriveTables& tables) {
    if (size < 2) return false;
    // The first two bytes give the index length, low byte first, cut to what is there: with 10
    // bytes and a length of 18 the index gets 8 and the data none.
    tables.indexSize = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | data[1] << 8));
    // Both pointers lead into the caller's input, which must outlive the tables.
    tables.index = data + 2;
    tables.data = tables.index + tables.indexSize;
    tables.dataSize = size - 2 - tables.indexSize;
    writeDriveFile("DUPES.IDX", tables.index, tables.indexSize);
    writeDriveFile("DUPES.DAT", tables.data, tables.dataSize);
    // As a build leaves it: a reader makes its lock file only when it is missing.
    writeDriveFile("DUPES.LCK", nullptr, 0);
    return true;
}

} // namespace fuzzsupport
