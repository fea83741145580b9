// Writes a pair of duplicate tables of N records straight into a directory,
// as a build of N / 2 names each in C:\T\A\ and C:\T\B\ would leave them:
// DUPES.DAT in scan order (A's files, then B's), DUPES.IDX by name. Dates,
// times and sizes vary so that the keep-one commands have work to do.
//   make-tables RECORDS DIRECTORY
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-tables RECORDS DIRECTORY\n");
        return 2;
    }
    const uint32_t names = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) / 2;
    const std::string directory = argv[2];
    std::string data;
    std::vector<uint32_t> infoOffsets[2];
    for (int side = 0; side < 2; ++side) {
        const std::string path = side == 0 ? "C:\\T\\A\\" : "C:\\T\\B\\";
        const uint32_t pathOffset = static_cast<uint32_t>(data.size());
        put16(data, static_cast<uint16_t>(path.size()));
        data += path;
        for (uint32_t i = 0; i < names; ++i) {
            infoOffsets[side].push_back(static_cast<uint32_t>(data.size()));
            const uint32_t mix = i * 2654435761u + static_cast<uint32_t>(side) * 40503u;
            put16(data, static_cast<uint16_t>((mix >> 3) % 12 << 11 | (mix >> 7) % 60 << 5));      // time
            put16(data, static_cast<uint16_t>((10 + (mix >> 11) % 30) << 9 | (1 + mix % 12) << 5 | 1)); // date
            put32(data, mix % 100000);                                                             // size
            put32(data, pathOffset);
        }
    }
    std::string index;
    for (uint32_t i = 0; i < names; ++i) {
        char name[13] = {};
        std::snprintf(name, sizeof name, "N%07u.DAT", i);
        for (int side = 0; side < 2; ++side) {
            index.append(name, sizeof name);
            index += '\0'; // flag
            put32(index, infoOffsets[side][i]);
        }
    }
    if (!writeFile(directory + "/DUPES.IDX", index) || !writeFile(directory + "/DUPES.DAT", data)) {
        std::perror(directory.c_str());
        return 1;
    }
    return 0;
}
