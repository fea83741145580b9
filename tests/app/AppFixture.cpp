/*
 * Lays out files on a scratch drive, runs the program against them in a child process and reads
 * back the tables left in the home directory. A test first writes its tree, then calls run() or
 * listTables() for a finished result, or start(), which returns at once with a process id. That
 * process is the caller's to reap: waitUntilHeld() does so only when it returns false, otherwise
 * kill() or a waitpid() has to.
 */
#include "app/AppFixture.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apptest {

void AppFixture::pairs(int count, const std::string& prefix, int digits) {
    for (int i = 0; i < count; ++i) {
        char number[16];
        // The digits are a minimum width: with 5, index 3 becomes 00003, while index 100 with 2
        // stays 100. The buffer has room for 15 characters.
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
    for (const auto& [name, value] : environment) options.environment[name] = value;
    return testsupport::runTwinHunt(options);
}

bool AppFixture::tablesPresent() const {
    return testsupport::fileExists(home() + "/DUPES.IDX") && testsupport::fileExists(home() + "/DUPES.DAT");
}

std::vector<uint8_t> AppFixture::indexFlags() const {
    const std::string index = testsupport::readFile(home() + "/DUPES.IDX");
    std::vector<uint8_t> flags;
    // Records are 18 bytes with the flag at offset 13, so the bytes read are 13, 31, 49 and so on;
    // an empty index gives no flags.
    for (size_t offset = 13; offset < index.size(); offset += 18) flags.push_back(static_cast<uint8_t>(index[offset]));
    return flags;
}

testsupport::RunResult AppFixture::listTables() const {
    testsupport::RunOptions options;
    options.headless = false;
    options.arguments = {"--list"};
    options.home = home();
    options.workingDirectory = drive();
    options.environment["TWINHUNT_DRIVES"] = "C=" + drive();
    return testsupport::runTwinHunt(options);
}

pid_t AppFixture::start(const std::string& keys, const std::vector<std::string>& arguments,
                        const testsupport::Environment& environment) const {
    pid_t child = fork();
    if (child == 0) {
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        if (chdir(drive().c_str()) != 0) _exit(126);
        setenv("TWINHUNT_DRIVES", ("C=" + drive()).c_str(), 1);
        setenv("TWINHUNT_HOME", home().c_str(), 1);
        setenv("TWINHUNT_KEYS", keys.c_str(), 1);
        unsetenv("TWINHUNT_SCREEN");
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        // argv points into these strings, so the list must be complete before the first pointer is
        // taken: a later insertion could move them.
        std::vector<std::string> words{TWINHUNT_BINARY};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit ends the forked copy of the test process without
        // running its exit handlers.
        _exit(127);
    }
    return child;
}

bool AppFixture::waitUntilHeld(pid_t child, const std::string& go) {
    int status = 0;
    while (!testsupport::fileExists(go + ".held")) {
        if (waitpid(child, &status, WNOHANG) == child) return false;
        usleep(1000);
    }
    return true;
}

void AppFixture::kill(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace apptest
