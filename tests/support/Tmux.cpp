/*
 * Runs a program inside a private tmux server and reads its screen back, by way of tmux command
 * lines run through popen. The constructor starts the server and its session, keys and resizes go
 * in as further commands, and captures come back as text. captureCells splits that text into
 * glyphs and keeps one running colour state, which applySgr updates. Commands to the session name
 * the socket in the object's own directory, so sessions don't meet, and the destructor kills the
 * server.
 */
#include "support/Tmux.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/video/Utf8.h"

namespace testsupport {

namespace {

// Makes the text one shell word: an inner quote closes the string, adds an escaped quote and opens
// it again, so it's becomes 'it'\''s'.
std::string quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

std::string runCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    pclose(pipe);
    return output;
}

} // namespace

void applySgr(const std::string& parameters, PaneCell& colours) {
    std::vector<std::string> values;
    for (size_t start = 0;;) {
        const size_t stop = parameters.find(';', start);
        // After the last semicolon stop is npos, and the oversized count makes substr take the
        // rest.
        values.push_back(parameters.substr(start, stop - start));
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // An empty parameter counts as 0, so a bare "\x1b[m" resets both colours.
        const int value = values[i].empty() ? 0 : std::atoi(values[i].c_str());
        if (value == 0) {
            colours.foreground = "39";
            colours.background = "49";
        } else if ((value >= 30 && value <= 37) || value == 39 || (value >= 90 && value <= 97)) {
            colours.foreground = values[i];
        } else if ((value >= 40 && value <= 47) || value == 49 || (value >= 100 && value <= 107)) {
            colours.background = values[i];
        } else if (value == 38 || value == 48) {
            // An entry of 256 takes one number more, 24 bits three.
            const std::string form = i + 1 < values.size() ? values[i + 1] : "";
            // For "38;5;196;1" form is "5", so two more values join the colour, giving "38;5;196",
            // and the loop goes on at 1 instead of reading 5 and 196 as codes of their own.
            const size_t more = form == "5" ? 2 : form == "2" ? 4 : 0;
            std::string colour = values[i];
            for (size_t k = 1; k <= more && i + k < values.size(); ++k) colour += ";" + values[i + k];
            (value == 38 ? colours.foreground : colours.background) = colour;
            i += more;
        }
    }
}

bool TmuxSession::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// The command is quoted twice: the inner quotes make it one argument of sh -c, the outer ones make
// the whole exec line one argument of tmux. The options follow new-session because they need a
// running server.
TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
    // A short escape-time so that Esc reaches the program at once.
    tmux("-f /dev/null new-session -d -s main -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
         " " + quote("exec /bin/sh -c " + quote(command)));
    tmux("set-option -g escape-time 10");
    // Keeps the pane after its program has ended, so that its last screen can still be captured.
    tmux("set-option -g remain-on-exit on");
    tmux("set-window-option -g aggressive-resize off");
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& arguments) {
    // Error output is dropped, so a failed command shows itself to the callers as empty text.
    return runCommand("tmux -S " + quote(directory_ / "socket") + " " + arguments + " 2>/dev/null");
}

void TmuxSession::sendKeys(const std::string& keys, int repeat) {
    tmux("send-keys -t main -N " + std::to_string(repeat) + " " + keys);
}

std::string TmuxSession::capture(bool withEscapes) {
    return tmux(std::string("capture-pane -p ") + (withEscapes ? "-e " : "") + "-t main");
}

std::vector<std::vector<PaneCell>> TmuxSession::captureCells() {
    const std::string text = capture(true);
    std::vector<std::vector<PaneCell>> rows(1);
    PaneCell colours;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            // The first letter ends the sequence; sequences other than "m" are skipped without
            // making a cell.
            size_t end = text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
            if (end == std::string::npos) break;
            if (text[end] == 'm') applySgr(text.substr(i + 2, end - i - 2), colours);
            i = end + 1;
            continue;
        }
        if (c == '\n') {
            // The colours carry over to the new row. A line end at the close of the text leaves an
            // empty last row.
            rows.emplace_back();
            ++i;
            continue;
        }
        size_t length = video::readUtf8(std::string_view(text).substr(i)).length;
        rows.back().push_back({text.substr(i, length), colours.foreground, colours.background});
        i += length;
    }
    return rows;
}

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is checked before each look, so a timeout of 0 returns false without a capture.
    while (std::chrono::steady_clock::now() < deadline) {
        if (capture().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void TmuxSession::resize(int columns, int rows) {
    tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

int TmuxSession::panePid() {
    // A query a busy server fails would read as 0, which pkill -s and pgrep -s
    // take for their own session: the test runner's, other tests' programs included.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A failed query gives empty text, which atoi turns into 0, and is tried again; 100 tries
        // sleep for about two seconds in all.
        const int pid = std::atoi(tmux("display-message -p -t main '#{pane_pid}'").c_str());
        if (pid > 1) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

} // namespace testsupport
