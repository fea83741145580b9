#include "platform/Console.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/DosServices.h"
#include "platform/EscapedText.h"
#include "platform/console/DisplaySettings.h"
#include "platform/console/HeadlessConsole.h"
#include "platform/KeyCodes.h"
#include "platform/console/TerminalConsole.h"
#include "platform/video/EmulatedAdapter.h"

namespace {

bool headless = false;
// The scan code of an extended key whose 0 was read already.
int pendingScanCode = -1;

console::HeadlessConsole& headlessConsole() {
    static console::HeadlessConsole theConsole;
    return theConsole;
}

// Never destroyed: the exit path still gives the terminal back through it.
console::TerminalConsole& terminalConsole() {
    static auto* theConsole = new console::TerminalConsole;
    return *theConsole;
}

void finishAtExit() { console::finish(); }

} // namespace

namespace console {

std::string configureFromEnvironment() {
    DisplaySettings display;
    std::string complaint = parseDisplaySettings(std::getenv("TWINHUNT_ADAPTER"), std::getenv("TWINHUNT_ROWS"), display);
    if (!complaint.empty()) return complaint;
    const char* keyScript = std::getenv("TWINHUNT_KEYS");
    std::vector<ScriptedKey> keys;
    if (keyScript) {
        complaint = parseKeyScript(keyScript, keys);
        if (!complaint.empty()) return complaint;
    }

    video::adapter().reset(display.adapter, display.rows);
    pendingScanCode = -1;
    headless = keyScript != nullptr;
    // A write past the file-size limit fails like one to a full disk; a
    // headless run's reader that goes away is a failed write, not an end.
    std::signal(SIGXFSZ, SIG_IGN);
    if (headless) std::signal(SIGPIPE, SIG_IGN);
    if (headless) {
        complaint = headlessConsole().configure(std::move(keys), std::getenv("TWINHUNT_SCREEN"));
        if (!complaint.empty()) return complaint;
    }
    static bool finishRegistered = false;
    if (!finishRegistered) finishRegistered = std::atexit(finishAtExit) == 0;
    return "";
}

bool isHeadless() { return headless; }

// The problem may quote TERM: whatever it holds stays on one line.
std::string terminalProblem() { return headless ? "" : platform::escapeControls(TerminalConsole::problem()); }

void present() {
    if (!headless) terminalConsole().present(video::adapter());
}

void suspend(bool ownScreen) {
    if (!headless) terminalConsole().suspend(video::adapter(), ownScreen);
}

void resume() {
    if (!headless) terminalConsole().resume(video::adapter());
}

void otherProgramStarted(int processId) {
    if (!headless) terminalConsole().otherProgramStarted(processId);
}

void logLine(const std::string& line) {
    if (headless) headlessConsole().logLine(line);
}

void finish() {
    if (headless) headlessConsole().finish(video::adapter());
    else terminalConsole().finish();
}

} // namespace console

namespace dos {

bool keyWaiting() {
    if (pendingScanCode >= 0) return true;
    if (headless) return headlessConsole().keyWaiting();
    return terminalConsole().keyWaiting(video::adapter());
}

uint8_t readCharacter() {
    if (pendingScanCode >= 0) {
        uint8_t scan = static_cast<uint8_t>(pendingScanCode);
        pendingScanCode = -1;
        return scan;
    }
    uint16_t key = headless ? headlessConsole().readKey(video::adapter()) : terminalConsole().waitForKey(video::adapter());
    if (key >= keys::Extended) {
        pendingScanCode = key & 0xFF;
        return 0;
    }
    return static_cast<uint8_t>(key);
}

void writeStandardOutput(const char* text) {
    if (!headless && terminalConsole().active()) {
        // The program's screen is up: DOS writes through the BIOS, at the
        // cursor, as C text output (a line end is CR LF).
        for (const char* p = text; *p; ++p) {
            bios::Registers registers;
            registers.ah = 0x0E;
            if (*p == '\n') {
                registers.al = '\r';
                bios::video(registers);
            }
            registers.al = static_cast<uint8_t>(*p);
            bios::video(registers);
        }
        terminalConsole().present(video::adapter());
        return;
    }
    std::fputs(text, stdout);
    std::fflush(stdout);
}

namespace {

// A reader that went away (where SIGPIPE is ignored) is told apart from a
// failed write.
int outputFault() { return errno == EPIPE ? ErrorBrokenPipe : ErrorWriteFault; }

} // namespace

int writeStandardOutputBytes(const char* bytes, size_t count) {
    if (count != 0 && std::fwrite(bytes, 1, count, stdout) != count) return outputFault();
    return std::ferror(stdout) ? ErrorWriteFault : 0;
}

int flushStandardOutput() {
    if (std::fflush(stdout) != 0) return outputFault();
    return std::ferror(stdout) ? ErrorWriteFault : 0;
}

void writeStandardError(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

} // namespace dos
