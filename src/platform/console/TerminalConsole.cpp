#include "platform/console/TerminalConsole.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/console/CursesSetUp.h"

namespace console {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto PresentInterval = std::chrono::milliseconds(33);
constexpr auto PollInterval = std::chrono::milliseconds(2);
constexpr int EscapeDelayMs = 50;
constexpr int FatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT};

// modifyOtherKeys and the kitty keyboard protocol report Ctrl+Enter.
constexpr char ReportModifiedKeys[] = "\x1b[>4;1m\x1b[>1u";
constexpr char PlainKeys[] = "\x1b[>4;0m\x1b[<u";

// A sequence kept in a fixed buffer, so that a signal handler can send it.
struct Sequence {
    char bytes[256] = {};
    size_t length = 0;
    void set(const std::string& text) {
        length = std::min(text.size(), sizeof bytes);
        std::memcpy(bytes, text.data(), length);
    }
};

// What the signal handlers and the exit path need, outside any object.
struct TerminalState {
    volatile sig_atomic_t started = 0;
    volatile sig_atomic_t active = 0;    // program mode
    volatile sig_atomic_t suspended = 0; // another program has the terminal
    volatile sig_atomic_t finished = 0;
    volatile sig_atomic_t resized = 0;
    termios original{};
    termios program{};
    Sequence programMode; // keypad and key reports on
    Sequence shellMode;   // colours, keypad, key reports and cursor as a shell expects
    Sequence enterScreen;
    Sequence leaveScreen;
};
TerminalState state;

void writeAll(const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(STDOUT_FILENO, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
}
void writeAll(const Sequence& s) { writeAll(s.bytes, s.length); }
void writeAll(const std::string& s) { writeAll(s.data(), s.size()); }

// Async-signal-safe: only write and tcsetattr.
void giveBack() {
    writeAll(state.shellMode);
    writeAll(state.leaveScreen);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.original);
}

void onFatalSignal(int signalNumber) {
    // Ctrl+C and Ctrl+\ in another program's terminal are that program's.
    if ((signalNumber == SIGINT || signalNumber == SIGQUIT) && state.suspended) return;
    if (state.started && !state.finished) {
        state.finished = 1;
        giveBack();
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void onResize(int) { state.resized = 1; }

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction old{};
    ::sigaction(signalNumber, nullptr, &old);
    if (old.sa_handler == SIG_IGN) return; // nohup and the like: stay ignored
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

std::string cursorAt(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

[[noreturn]] void stop(const std::string& message) {
    std::fprintf(stderr, "twinhunt: %s\n", message.c_str());
    std::exit(1);
}

} // namespace

bool TerminalConsole::active() const { return state.active; }

std::string TerminalConsole::problem() {
    termios settings{};
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO) || ::tcgetattr(STDIN_FILENO, &settings) != 0)
        return "standard input and output must be a terminal (or set TWINHUNT_KEYS to run without one)";
    return "";
}

void TerminalConsole::start() {
    if (state.started || state.finished) return;
    const std::string complaint = problem();
    if (!complaint.empty()) stop(complaint);
    ::tcgetattr(STDIN_FILENO, &state.original);
    // Ours before ncurses sets up its own, so that it leaves them alone.
    for (int signalNumber : FatalSignals) install(signalNumber, onFatalSignal);
    install(SIGWINCH, onResize);

    std::setlocale(LC_CTYPE, "");
    TerminalStrings strings;
    if (!setUpCurses(strings)) {
        const char* term = std::getenv("TERM");
        stop(std::string("can't use the terminal (TERM=") + (term ? term : "") + ")");
    }
    state.enterScreen.set(strings.enterScreen);
    state.leaveScreen.set(strings.leaveScreen);
    state.programMode.set(strings.keypadOn + ReportModifiedKeys);
    state.shellMode.set("\x1b[0m" + strings.keypadOff + PlainKeys + strings.cursorNormal);
    state.started = 1;
    writeAll(state.programMode);
    ::tcgetattr(STDIN_FILENO, &state.program);
    state.active = 1;
    writer_.invalidate();
}

void TerminalConsole::present(const video::EmulatedAdapter& adapter) {
    start();
    if (!state.active) return;
    if (state.resized) {
        state.resized = 0;
        writer_.invalidate();
    }
    winsize size{};
    int rows = 25, columns = 80;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    }
    writeAll(writer_.update(adapter, rows, columns));
    lastPresent_ = Clock::now();
}

void TerminalConsole::presentIfDue(const video::EmulatedAdapter& adapter) {
    if (!state.started || Clock::now() - lastPresent_ >= PresentInterval) present(adapter);
}

int TerminalConsole::escapeWaitLeft() const {
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastByte_).count();
    return static_cast<int>(std::max<long long>(0, EscapeDelayMs - waited));
}

void TerminalConsole::readAvailable(int timeoutMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&input, 1, timeoutMs);
    if (ready < 0) return; // a signal (a resize): the caller looks again
    if (ready == 0) {
        if (decoder_.pending() && escapeWaitLeft() == 0) decoder_.timeout();
        return;
    }
    char bytes[256];
    ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)));
        lastByte_ = Clock::now();
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    finish();
    stop("the terminal has gone");
}

uint16_t TerminalConsole::waitForKey(const video::EmulatedAdapter& adapter) {
    for (;;) {
        present(adapter);
        if (decoder_.hasKey()) return decoder_.takeKey();
        readAvailable(decoder_.pending() ? escapeWaitLeft() : -1);
    }
}

bool TerminalConsole::keyWaiting(const video::EmulatedAdapter& adapter) {
    presentIfDue(adapter);
    // A scan asks after every entry; looking at the terminal every few
    // milliseconds is soon enough for a key and keeps the system calls out of it.
    const auto now = Clock::now();
    if (!decoder_.hasKey() && now - lastPoll_ >= PollInterval) {
        lastPoll_ = now;
        readAvailable(0);
    }
    return decoder_.hasKey();
}

void TerminalConsole::suspend(const video::EmulatedAdapter& adapter) {
    if (!state.active) return;
    present(adapter);
    // The other program starts where the emulated cursor is, on the alternate screen.
    writeAll(cursorAt(adapter.cursorRow(), adapter.cursorColumn()));
    writeAll(state.shellMode);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.original);
    state.suspended = 1;
    state.active = 0;
}

void TerminalConsole::resume(const video::EmulatedAdapter& adapter) {
    if (!state.suspended) return;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.program);
    // Leaving and entering again puts the alternate screen back even when the
    // other program left it, and keeps the user's cursor saved by the first entry.
    writeAll(state.leaveScreen);
    writeAll(state.enterScreen);
    writeAll(state.programMode);
    state.active = 1;
    state.suspended = 0;
    decoder_.clear();
    writer_.invalidate();
    present(adapter);
}

void TerminalConsole::finish() {
    if (state.finished) return;
    state.finished = 1;
    if (!state.started) return;
    state.active = 0;
    state.suspended = 0;
    giveBack();
}

} // namespace console
