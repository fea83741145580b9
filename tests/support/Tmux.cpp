/*
 * Drives a terminal program through tmux shell commands, all sent to one socket in the session's
 * own directory. The constructor starts the server, the keys and captures go through tmux(), and
 * the destructor kills the server. captureCells() parses the coloured capture into glyphs with
 * their colours.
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

#include "platform/video/Utf8.h"

namespace testsupport {

namespace {

std::string quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // A single quote can't stand inside single quotes, so they are closed, an escaped quote is
        // added and they are reopened: it's becomes 'it'\''s'.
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

bool TmuxSession::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
    // A short escape-time so that Esc reaches the program at once.
    tmux("-f /dev/null new-session -d -s main -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
         " " + quote("exec /bin/sh -c " + quote(command)));
    // Options need a running server, which new-session has just started.
    tmux("set-option -g escape-time 10");
    // Keeps the pane after the program ends, so its last screen can still be captured.
    tmux("set-option -g remain-on-exit on");
    tmux("set-window-option -g aggressive-resize off");
}

// Runs before directory_ is destroyed, while the socket is still there to reach the server.
TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& arguments) {
    // Errors are discarded, so a failed command looks like one with empty output.
    return runCommand("tmux -S " + quote(directory_ / "socket") + " " + arguments + " 2>/dev/null");
}

void TmuxSession::sendKeys(const std::string& keys, int repeat) {
    // The keys are left unquoted so that the shell splits "Down Enter" into two key names.
    tmux("send-keys -t main -N " + std::to_string(repeat) + " " + keys);
}

std::string TmuxSession::capture(bool withEscapes) {
    return tmux(std::string("capture-pane -p ") + (withEscapes ? "-e " : "") + "-t main");
}

std::vector<std::vector<PaneCell>> TmuxSession::captureCells() {
    const std::string text = capture(true);
    std::vector<std::vector<PaneCell>> rows(1);
    // The current colours carry over from cell to cell and across line ends until a sequence
    // changes them.
    int foreground = 39, background = 49;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            // A sequence ends at its first letter. Only those ending in 'm' set colours; others
            // are skipped whole.
            size_t end = text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
            if (end == std::string::npos) break;
            if (text[end] == 'm') {
                std::string parameters = text.substr(i + 2, end - i - 2);
                // An empty parameter list means reset, the same as 0.
                if (parameters.empty()) parameters = "0";
                size_t start = 0;
                while (start <= parameters.size()) {
                    size_t stop = parameters.find(';', start);
                    if (stop == std::string::npos) stop = parameters.size();
                    // For "1;31;44" the 1 matches no case, 31 becomes the foreground and 44 the
                    // background.
                    int value = std::atoi(parameters.substr(start, stop - start).c_str());
                    if (value == 0) foreground = 39, background = 49;
                    else if ((value >= 30 && value <= 39) || (value >= 90 && value <= 97)) foreground = value;
                    else if ((value >= 40 && value <= 49) || (value >= 100 && value <= 107)) background = value;
                    // After the last parameter this passes the string's end, which stops the loop.
                    start = stop + 1;
                }
            }
            i = end + 1;
            continue;
        }
        if (c == '\n') {
            // A newline at the end of the capture leaves an empty last row.
            rows.emplace_back();
            ++i;
            continue;
        }
        size_t length = video::readUtf8(std::string_view(text).substr(i)).length;
        rows.back().push_back({text.substr(i, length), foreground, background});
        i += length;
    }
    return rows;
}

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The pane is captured afresh about every 50 ms. Text must match within the capture as
    // printed, so a line wrapped by the pane does not match; a timeout of 0 returns false without
    // looking.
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
        // Empty output also reads as 0 and is retried, for about two seconds of pauses in all.
        const int pid = std::atoi(tmux("display-message -p -t main '#{pane_pid}'").c_str());
        if (pid > 1) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

} // namespace testsupport
