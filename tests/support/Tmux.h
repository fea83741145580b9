#pragma once
// A private tmux server with one session, for running the program in a real
// terminal and reading back what it shows. The server's socket lies in a
// scratch directory of its own.
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace testsupport {

// One cell of the pane as tmux reports it: the glyph and its colours, each
// the whole SGR parameters that set it: "30"-"37" or "90"-"97" for a
// foreground of 16 colours, "40"-"47" for a background, "38;5;N" and
// "48;5;N" for an entry of 256, "38;2;R;G;B" and "48;2;R;G;B" for 24 bits;
// "39" and "49" are the terminal's defaults.
struct PaneCell {
    std::string glyph;
    std::string foreground = "39";
    std::string background = "49";
    bool operator==(const PaneCell&) const = default;
};

// A cell's colours as one text, "97 on 44", to compare whole.
inline std::string coloursOf(const PaneCell& cell) { return cell.foreground + " on " + cell.background; }

// Applies the parameters of one SGR sequence (the text between "\x1b[" and
// "m") to the colours that the cells after it take.
void applySgr(const std::string& parameters, PaneCell& colours);

class TmuxSession {
public:
    // Starts `command` through /bin/sh in a detached session of the given size.
    TmuxSession(const std::string& command, int columns = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    static bool available();
    // tmux key names: "Down", "F1", "Escape", "C-j", "Space", "Enter", ...
    // With a repeat count, the whole list that many times.
    void sendKeys(const std::string& keys, int repeat = 1);
    // The pane's text; with escapes, the SGR sequences of its colours too.
    std::string capture(bool withEscapes = false);
    // The pane as rows of cells, colours included.
    std::vector<std::vector<PaneCell>> captureCells();
    // Waits up to timeoutMs for the pane to hold the text; false on timeout.
    bool waitFor(const std::string& text, int timeoutMs = 10000);
    void resize(int columns, int rows);
    // The pid of the process running in the pane (the pane's session); -1
    // when the server can't say.
    int panePid();

private:
    std::string tmux(const std::string& arguments);
    TempDir directory_;
};

} // namespace testsupport
