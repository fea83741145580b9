/*
 * Lays out file trees on a scratch drive and runs the program against them, with the host
 * directory drive() mapped to C: and home() as the program's directory, where the tables are then
 * looked for.
 */
#include "app/AppFixture.h"

#include <cstdio>
#include <sys/stat.h>

namespace apptest {

void AppFixture::pairs(int count, const std::string& prefix, int digits) {
    for (int i = 0; i < count; ++i) {
        char number[16];
        // Zero-pads to the given digits, so (3, "F", 5) makes F00000.TXT to F00002.TXT; number
        // holds at most 15 characters.
        std::snprintf(number, sizeof number, "%0*d", digits, i);
        const std::string name = prefix + number + ".TXT";
        file("TREE/A/" + name, "a");
        file("TREE/B/" + name, "b");
    }
}

void AppFixture::script(const std::string& relative, const std::string& body) {
    file(relative, "#!/bin/sh\n" + body);
    chmod(host(relative).c_str(), 0755);
}

testsupport::RunResult AppFixture::run(const std::string& keys, const std::vector<std::string>& arguments,
                                       const std::vector<std::pair<std::string, std::string>>& environment) {
    testsupport::RunOptions options;
    options.keys = keys;
    options.arguments = arguments;
    options.home = home();
    options.workingDirectory = drive();
    options.environment["TWINHUNT_DRIVES"] = "C=" + drive();
    // Applied last, so a caller's TWINHUNT_DRIVES replaces the mapping above.
    for (const auto& [name, value] : environment) options.environment[name] = value;
    return testsupport::runTwinHunt(options);
}

bool AppFixture::tablesPresent() const {
    return testsupport::fileExists(home() + "/DUPES.IDX") && testsupport::fileExists(home() + "/DUPES.DAT");
}

} // namespace apptest
