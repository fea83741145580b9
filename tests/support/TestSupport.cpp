/*
 * Runs the program in a child process and turns what it leaves behind into values a test can
 * check, with helpers for the files around it. runTwinHunt makes a TempDir, starts the child with
 * its own environment and output files, waits, and reads the files back before the directory goes.
 * parseScreenFile cuts the screen file into ScreenDumps, whose lookups count characters and not
 * bytes. Failures are reported in different ways: writeFile and setModificationTime throw,
 * copyFileTimes returns false, and readFile gives an empty string.
 */
#include "support/TestSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include "platform/video/Utf8.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp writes the final name over the X's, so it needs a
    // writable, terminated copy.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/twinhunt-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // Errors are collected here and ignored, since a destructor must not throw.
    std::error_code ignored;
    // Read-only directories would stop the removal of what they hold.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The owner's rights are added before the iterator steps on, which is when it opens the
        // directory. Links are left out because changing permissions follows them and could reach
        // outside the tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads like an empty one. runTwinHunt uses this when the program wrote no
    // screen file.
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool fileExists(const std::string& path) {
    struct stat st;
    // lstat doesn't follow links, so a link whose target is gone still exists.
    return lstat(path.c_str(), &st) == 0;
}

void makeDirectories(const std::string& path) { fs::create_directories(path); }

void setModificationTime(const std::string& path, int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // The time is local, and -1 lets mktime find out whether daylight saving applies on that date.
    // Years count from 1900 and months from 0, so March 1995 is 95 and 2.
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    struct utimbuf times{when, when};
    if (utime(path.c_str(), &times) != 0) throw std::runtime_error("utime failed for " + path);
}

bool copyFileTimes(const std::string& from, const std::string& to) {
    struct stat info;
    if (stat(from.c_str(), &info) != 0) return false;
    // Keeps the nanoseconds, which utime in setModificationTime can't set.
    const timespec times[2] = {info.st_atim, info.st_mtim};
    return utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

// The program writes whole characters; anything else shows as U+FFFD.
static std::u32string decodeUtf8(const std::string& in) {
    std::u32string out;
    for (size_t i = 0; i < in.size();) {
        video::Utf8Character read = video::readUtf8(std::string_view(in).substr(i));
        out += read.status == video::Utf8Character::Status::Whole ? read.character : U'\uFFFD';
        i += read.length;
    }
    return out;
}

std::string ScreenDump::cells(int r, int column, int count) const {
    std::string out;
    if (r < 0 || r >= static_cast<int>(text.size())) return out;
    const std::u32string& line = text[r];
    // A line shorter than asked for gives fewer characters and no padding. The column must not be
    // negative.
    for (int c = column; c < column + count && c < static_cast<int>(line.size()); ++c) video::appendUtf8(out, line[c]);
    return out;
}

std::string ScreenDump::row(int r) const { return cells(r, 0, 80); }

uint8_t ScreenDump::attribute(int r, int column) const {
    if (r < 0 || r >= static_cast<int>(attributes.size())) return 0;
    // A cell has two hex digits, so column 3 is read from characters 6 and 7, and "1F" gives 31. A
    // column past the end of the line throws, while a row out of range gives 0.
    return static_cast<uint8_t>(std::stoi(attributes[r].substr(column * 2, 2), nullptr, 16));
}

// Searches row by row, so text that runs on into the next row isn't found.
bool ScreenDump::contains(const std::string& utf8) const {
    for (int r = 0; r < static_cast<int>(text.size()); ++r)
        if (row(r).find(utf8) != std::string::npos) return true;
    return false;
}

bool RunResult::anyScreenContains(const std::string& utf8) const {
    for (const ScreenDump& screen : screens)
        if (screen.contains(utf8)) return true;
    return false;
}

std::vector<ScreenDump> parseScreenFile(const std::string& contents, std::vector<std::string>* runLines) {
    std::vector<ScreenDump> screens;
    std::istringstream in(contents);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("run: ", 0) == 0) {
            if (runLines) runLines->push_back(line);
            continue;
        }
        if (line.rfind("--- screen ", 0) != 0) continue;
        ScreenDump dump;
        char cursor[32] = {0};
        // A header such as "--- screen 2 rows 25 cursor 3,14 ---" gives 2, 25 and "3,14". The
        // width 31 leaves room for the terminator in cursor.
        if (std::sscanf(line.c_str(), "--- screen %d rows %d cursor %31s", &dump.number, &dump.rows, cursor) != 3)
            continue;
        dump.last = line.find(" end ---") != std::string::npos;
        if (std::strcmp(cursor, "off") == 0) {
            dump.cursorOff = true;
        } else {
            dump.cursorOff = false;
            std::sscanf(cursor, "%d,%d", &dump.cursorRow, &dump.cursorColumn);
        }
        // The text rows come first, then as many attribute rows. The count is tested before
        // getline, so the line after the last row isn't swallowed. A file that ends early leaves a
        // dump with fewer lines.
        for (int r = 0; r < dump.rows && std::getline(in, line); ++r) dump.text.push_back(decodeUtf8(line));
        for (int r = 0; r < dump.rows && std::getline(in, line); ++r) dump.attributes.push_back(line);
        screens.push_back(std::move(dump));
    }
    return screens;
}


RunResult runTwinHunt(const RunOptions& options) {
    TempDir scratch;
    std::string screenFile = scratch / "screen.txt";
    std::string outFile = scratch / "stdout.txt";
    std::string errFile = scratch / "stderr.txt";

    std::map<std::string, std::string> variables;
    // Nothing else of the caller's environment is passed on. The test's own variables are put in
    // last and replace any of the same name.
    for (const char* keep : {"PATH", "HOME", "LANG", "LC_ALL", "TMPDIR", "USER", "SHELL"})
        if (const char* value = std::getenv(keep)) variables[keep] = value;
    if (options.headless) {
        variables["TWINHUNT_KEYS"] = options.keys;
        variables["TWINHUNT_SCREEN"] = screenFile;
    }
    if (!options.home.empty()) variables["TWINHUNT_HOME"] = options.home;
    for (const auto& [name, value] : options.environment) variables[name] = value;
    std::vector<std::string> environment;
    for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);

    std::vector<std::string> argv{TWINHUNT_BINARY};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());

    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Standard input is at its end from the start, so the program can't wait for the terminal.
        // The output files are opened before the directory and the limits change.
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        // 126 means the child could not be set up, 127 that the program could not be started.
        // _exit skips the exit handlers and buffered output inherited from the test.
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) _exit(126);
        if (options.fileSizeLimit != 0) {
            rlimit limit{};
            // The limit counts for the captured output too, as that goes to ordinary files.
            limit.rlim_cur = limit.rlim_max = options.fileSizeLimit;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        if (options.descriptorLimit != 0) {
            rlimit limit{};
            if (getrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
            // Only the soft limit is lowered; the hard one stays as inherited.
            limit.rlim_cur = options.descriptorLimit;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
            // As from a shell: standard input, output and error, nothing else.
            if (close_range(3, ~0u, 0) != 0) _exit(126);
        }
        // The pointers refer to strings in argv and environment, which must stay unchanged until
        // execve; both lists end with a null pointer.
        std::vector<char*> args, envs;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : environment) envs.push_back(e.data());
        envs.push_back(nullptr);
        execve(args[0], args.data(), envs.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}

    RunResult result;
    // A death by signal is reported as a shell does: signal 9 gives 137.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.standardOutput = readFile(outFile);
    result.standardError = readFile(errFile);
    result.screens = parseScreenFile(readFile(screenFile), &result.runLines);
    return result;
}

} // namespace testsupport
