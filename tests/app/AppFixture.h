#pragma once
// A drive C: of its own for each end-to-end run: the program's directory is
// C:\HOME and the trees to search lie beside it.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/CallHookSettings.h"
#include "support/ScratchDrive.h"

namespace apptest {

class AppFixture : public testsupport::ScratchDrive {
public:
    // The same count names (prefix and a number of digits, .TXT) in TREE/A and
    // TREE/B, holding "a" and "b".
    void pairs(int count, const std::string& prefix, int digits);
    // Writes an executable shell script on the drive (a stand-in viewer or shell).
    void script(const std::string& relative, const std::string& body);
    // Runs the program with the drive mapped and the given keys.
    testsupport::RunResult run(const std::string& keys, const std::vector<std::string>& arguments = {},
                               const std::vector<std::pair<std::string, std::string>>& environment = {});
    bool tablesPresent() const;
    // The flag byte of each record of DUPES.IDX, in its order.
    std::vector<uint8_t> indexFlags() const;
    // twinhunt --list over the drive's tables, on a pipe (no terminal).
    testsupport::RunResult listTables() const;
    // Starts the same run headless, its output thrown away; its process id.
    pid_t start(const std::string& keys, const std::vector<std::string>& arguments = {},
                const testsupport::Environment& environment = {}) const;
    // Waits until the call hooks hold the run (a line in go + ".held"); false,
    // the run reaped, when it ended first.
    static bool waitUntilHeld(pid_t child, const std::string& go);
    // Ends the run with SIGKILL and reaps it.
    static void kill(pid_t child);
};

} // namespace apptest
