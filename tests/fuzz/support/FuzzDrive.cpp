#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "platform/Console.h"
#include "platform/FileSystemSetup.h"
#include "support/FuzzDrive.h"

namespace fuzzsupport {

const std::string& fuzzDrive() {
    static const std::string drive = [] {
        char pattern[] = "/tmp/twinhunt-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        std::string path = pattern;
        setenv("TWINHUNT_DRIVES", ("C=" + path).c_str(), 1);
        setenv("TWINHUNT_HOME", path.c_str(), 1);
        setenv("TWINHUNT_KEYS", "", 1);
        unsetenv("TWINHUNT_SCREEN");
        if (chdir(path.c_str()) != 0) throw std::runtime_error("chdir failed");
        std::string complaint = dosfs::configureFromEnvironment(path + "/twinhunt");
        if (complaint.empty()) complaint = console::configureFromEnvironment();
        if (!complaint.empty()) throw std::runtime_error(complaint);
        return path;
    }();
    return drive;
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
    if (!file) return contents;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) contents.append(buffer, n);
    std::fclose(file);
    return contents;
}

} // namespace fuzzsupport
