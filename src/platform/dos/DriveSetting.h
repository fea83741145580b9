#pragma once
// The text of TWINHUNT_DRIVES: "C=/;D=/mnt/usb".
#include <string>
#include <vector>

namespace dosfs {

struct DriveMapping {
    int drive = 0; // 0 = A
    std::string hostDirectory;
};

// Empty on success, else the complaint naming the bad part. Letters in any
// case; each directory absolute; no letter twice; empty entries ignored.
std::string parseDriveSetting(const std::string& text, std::vector<DriveMapping>& mappings);

} // namespace dosfs
