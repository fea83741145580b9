#include "platform/console/TerminalConsole.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/EscapedText.h"
#include "platform/console/CursesSetUp.h"
#include "platform/console/RunEnd.h"
#include "platform/console/TerminfoKeys.h"
#include "platform/console/UnusableTerminal.h"
#include "platform/dos/ThreadStart.h"

namespace console {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto PresentInterval = std::chrono::milliseconds(33);
constexpr auto PollInterval = std::chrono::milliseconds(2);
constexpr int EscapeDelayMs = 50;

// modifyOtherKeys and the kitty keyboard protocol report Ctrl+Enter.
constexpr char ReportModifiedKeys[] = "\x1b[>4;1m\x1b[>1u";
constexpr char PlainKeys[] = "\x1b[>4;0m\x1b[<u";
// CAN ends whatever sequence a drawing cut short, so the next one is read whole.
constexpr char CancelSequence[] = "\x18";

// A sequence kept in a fixed buffer, so that a signal handler can send it.
struct Sequence {
    char bytes[256] = {};
    size_t length = 0;
    void set(const std::string& text) {
        length = std::min(text.size(), sizeof bytes);
        std::memcpy(bytes, text.data(), length);
    }
};

// What the signal handlers and the exit path need, outside any object. The
// flags are read by the drawing thread too: lock-free atomics order them
// between threads and are safe in a signal handler.
struct TerminalState {
    std::atomic<bool> started = false;
    std::atomic<bool> active = false;    // program mode
    std::atomic<bool> suspended = false; // another program has the terminal
    std::atomic<pid_t> otherProgram = 0; // its process, once started
    std::atomic<bool> otherOnOurScreen = false; // it runs over the program's screen
    std::atomic<bool> stopped = false;   // given back for SIGTSTP
    std::atomic<bool> finished = false;
    std::atomic<bool> repaint = false;   // resized or continued: draw it all again
    termios original{};
    termios program{};
    Sequence programMode; // keypad and key reports on
    Sequence shellMode;   // colours, keypad, key reports and cursor as a shell expects
    Sequence enterScreen;
    Sequence leaveScreen;
};
TerminalState state;
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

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

// Async-signal-safe: only write and tcsetattr. A signal may have cut a
// drawing short: then its sequence is cancelled first.
void giveBack(bool cancel = false) {
    if (cancel) writeAll(CancelSequence, 1);
    writeAll(state.shellMode);
    writeAll(state.leaveScreen);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.original);
}

void takeAgain() {
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.program);
    writeAll(state.enterScreen);
    writeAll(state.programMode);
}

void unblock(int signalNumber) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

void onFatalSignal(int signalNumber) {
    // Ctrl+C and Ctrl+\ in another program's terminal are that program's.
    if ((signalNumber == SIGINT || signalNumber == SIGQUIT) && state.suspended) return;
    if (state.started && !state.finished && !state.suspended && !state.stopped) {
        state.finished = true;
        state.active = false;
        giveBack(true);
    } else if (state.started && !state.finished && state.suspended && state.otherProgram > 0) {
        // The other program ends first and lets the terminal go; what it could
        // not put back (killed outright, or on the program's screen) is put back here.
        state.finished = true;
        const pid_t other = state.otherProgram;
        int status = 0;
        ::kill(other, signalNumber);
        while (::waitpid(other, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status) || state.otherOnOurScreen) giveBack();
        else ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.original);
    }
    // Ends the process as the signal does by default: status 128 + n, no message.
    setHandler(signalNumber, SIG_DFL);
    unblock(signalNumber);
    ::raise(signalNumber);
}

void onStopKey(int) {
    const int savedErrno = errno;
    const bool ours = state.started && !state.finished && !state.suspended;
    if (ours) {
        state.active = false;
        state.stopped = true;
        giveBack(true);
    }
    setHandler(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    ::raise(SIGTSTP); // stopped here until SIGCONT
    setHandler(SIGTSTP, onStopKey);
    if (ours) {
        // The shell may have changed the settings meanwhile: those are the user's now.
        ::tcgetattr(STDIN_FILENO, &state.original);
        takeAgain();
        state.stopped = false;
        state.active = true;
        state.repaint = true;
    }
    errno = savedErrno;
}

void onContinue(int) { state.repaint = true; }
void onResize(int) { state.repaint = true; }

// Every signal whose default action ends the process (SIGXFSZ is ignored at
// start-up instead, so a write past the size limit fails like a full disk).
bool endsTheProcess(int signalNumber) {
    switch (signalNumber) {
    case SIGHUP: case SIGINT: case SIGQUIT: case SIGILL: case SIGTRAP: case SIGABRT: case SIGBUS: case SIGFPE:
    case SIGUSR1: case SIGSEGV: case SIGUSR2: case SIGPIPE: case SIGALRM: case SIGTERM: case SIGXCPU:
    case SIGVTALRM: case SIGPROF: case SIGIO: case SIGSYS:
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
#ifdef SIGPWR
    case SIGPWR:
#endif
        return true;
    default: return signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX;
    }
}

// Only over the default action: a signal ignored by whoever started the
// program (nohup) stays ignored, and one the sanitizer handles stays its own.
void install(int signalNumber, void (*handler)(int)) {
    struct sigaction old{};
    if (::sigaction(signalNumber, nullptr, &old) != 0) return;
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return;
    setHandler(signalNumber, handler);
}

std::string cursorAt(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// The problem may quote TERM: whatever it holds stays on one line.
[[noreturn]] void stop(const std::string& problem) {
    console::endRun(machine::PlatformStop::NoTerminal, platform::escapeControls(problem));
}

} // namespace

bool TerminalConsole::active() const { return state.active; }

std::string TerminalConsole::problem() { return unusableTerminal(std::getenv("TERM")); }

void TerminalConsole::start(const video::EmulatedAdapter& adapter) {
    if (state.started || state.finished) return;
    const std::string complaint = problem();
    if (!complaint.empty()) stop(complaint);
    ::tcgetattr(STDIN_FILENO, &state.original);
    // Ours before ncurses sets up its own, so that it leaves them alone.
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber)
        if (endsTheProcess(signalNumber)) install(signalNumber, onFatalSignal);
    install(SIGTSTP, onStopKey);
    install(SIGCONT, onContinue);
    install(SIGWINCH, onResize);

    std::setlocale(LC_CTYPE, "");
    TerminalStrings strings;
    if (!setUpCurses(strings)) stop(problem());
    decoder_.setSequences(terminfoKeys(std::getenv("TERM")));
    writer_.setColourDepth(colourDepthOf(strings.colours, std::getenv("COLORTERM")));
    state.enterScreen.set(strings.enterScreen);
    state.leaveScreen.set(strings.leaveScreen);
    state.programMode.set(strings.keypadOn + ReportModifiedKeys);
    state.shellMode.set("\x1b[0m" + strings.keypadOff + PlainKeys + strings.cursorNormal);
    state.started = true;
    writeAll(state.programMode);
    ::tcgetattr(STDIN_FILENO, &state.program);
    state.active = true;
    writer_.invalidate();
    adapter_ = &adapter;

    // Without a drawing thread the scan's looks for a key draw.
    dosfs::startThread(drawer_, [this](std::stop_token stop) { drawWhileWorking(stop); });
}

void TerminalConsole::draw(const video::EmulatedAdapter& adapter) {
    if (!state.active) return;
    if (state.repaint.exchange(false)) writer_.invalidate();
    winsize size{};
    int rows = 25, columns = 80;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    }
    writeAll(writer_.update(adapter, rows, columns));
}

void TerminalConsole::present(const video::EmulatedAdapter& adapter) {
    start(adapter);
    std::lock_guard lock(drawing_);
    draw(adapter);
}

// The cells are read while the program may be writing them, each once per
// frame (atomically, so no read races a write): a frame drawn in the middle
// of a change is put right by the next one, and the wait for a key always
// presents the screen as it is.
void TerminalConsole::drawWhileWorking(std::stop_token stop) {
    std::unique_lock lock(drawing_);
    while (!stop.stop_requested()) {
        if (!wake_.wait(lock, stop, [this] { return working_; })) break;
        wake_.wait_for(lock, stop, PresentInterval, [] { return false; });
        if (working_ && !stop.stop_requested()) draw(*adapter_);
    }
}

void TerminalConsole::setWorking(bool working) {
    {
        std::lock_guard lock(drawing_);
        working_ = working;
    }
    if (working) wake_.notify_all();
}

void TerminalConsole::stopDrawing() {
    if (!drawer_.joinable()) return;
    drawer_.request_stop();
    drawer_.join();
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
    start(adapter);
    setWorking(false);
    for (;;) {
        present(adapter);
        if (decoder_.hasKey()) break;
        readAvailable(decoder_.pending() ? escapeWaitLeft() : -1);
    }
    setWorking(true);
    return decoder_.takeKey();
}

bool TerminalConsole::keyWaiting(const video::EmulatedAdapter& adapter) {
    // A scan that asks first starts the terminal: the drawing thread shows it.
    start(adapter);
    // A scan asks after every entry; looking at the terminal every few
    // milliseconds is soon enough for a key and keeps the system calls out of it.
    const auto now = Clock::now();
    if (!decoder_.hasKey() && now - lastPoll_ >= PollInterval) {
        lastPoll_ = now;
        readAvailable(0);
    }
    if (!drawer_.joinable() && now - lastInlineDraw_ >= PresentInterval) {
        lastInlineDraw_ = now;
        std::lock_guard lock(drawing_);
        draw(adapter);
    }
    return decoder_.hasKey();
}

void TerminalConsole::suspend(const video::EmulatedAdapter& adapter, bool ownScreen) {
    if (!state.active) return;
    present(adapter);
    std::lock_guard lock(drawing_);
    if (ownScreen) {
        writeAll(state.shellMode);
        // Without an alternate screen the program gets a cleared one.
        if (state.leaveScreen.length > 0) writeAll(state.leaveScreen);
        else writeAll(std::string("\x1b[H\x1b[2J"));
    } else {
        // The other program starts where the emulated cursor is, on the alternate screen.
        writeAll(cursorAt(adapter.cursorRow(), adapter.cursorColumn()));
        writeAll(state.shellMode);
    }
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.original);
    state.otherOnOurScreen = !ownScreen;
    state.suspended = true;
    state.active = false;
}

void TerminalConsole::otherProgramStarted(int processId) {
    if (state.suspended) state.otherProgram = processId;
}

void TerminalConsole::resume(const video::EmulatedAdapter& adapter) {
    if (!state.suspended) return;
    {
        std::lock_guard lock(drawing_);
        // Leaving and entering again puts the alternate screen back even when the
        // other program left it, and keeps the user's cursor saved by the first entry.
        writeAll(state.leaveScreen);
        takeAgain();
        state.active = true;
        state.suspended = false;
        state.otherProgram = 0;
        decoder_.clear();
        writer_.invalidate();
    }
    present(adapter);
}

void TerminalConsole::finish() {
    if (state.finished) return;
    state.finished = true;
    if (!state.started) return;
    stopDrawing();
    state.active = false;
    state.suspended = false;
    giveBack();
}

} // namespace console
