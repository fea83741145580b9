/*
 * Looks up a terminal type's key strings in terminfo and pairs the usable ones with key codes,
 * working on a terminal description of its own that is current only during the lookup.
 */
#include "platform/console/TerminfoKeys.h"

#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>


namespace console {

namespace {

constexpr KeyCapability capabilities[] = {
    {"kf1", keys::functionKey(1)},   {"kf2", keys::functionKey(2)},   {"kf3", keys::functionKey(3)},
    {"kf4", keys::functionKey(4)},   {"kf5", keys::functionKey(5)},   {"kf6", keys::functionKey(6)},
    {"kf7", keys::functionKey(7)},   {"kf8", keys::functionKey(8)},   {"kf9", keys::functionKey(9)},
    {"kf10", keys::functionKey(10)}, {"kf11", keys::F11},             {"kf12", keys::F12},
    {"khome", keys::Home},           {"kend", keys::End},             {"kpp", keys::PageUp},
    {"knp", keys::PageDown},         {"kcuu1", keys::Up},             {"kcud1", keys::Down},
    {"kcub1", keys::Left},           {"kcuf1", keys::Right},          {"kich1", keys::Ins},
    {"kdch1", keys::Del},            {"kent", keys::Enter},
};

} // namespace

std::span<const KeyCapability> keyCapabilities() { return capabilities; }

std::vector<KeySequence> terminfoKeys(const char* term) {
    std::vector<KeySequence> sequences;
    if (term == nullptr || *term == '\0') return sequences;
    TERMINAL* const previous = cur_term;
    // With somewhere to put the error, setupterm returns on failure instead of printing a message
    // and exiting.
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        set_curterm(previous);
        return sequences;
    }
    for (const KeyCapability& capability : capabilities) {
        const char* value = tigetstr(capability.name);
        // Null means the entry lacks the capability, -1 that the name is no string capability.
        if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
        // A lone ESC is refused too, since it begins every sequence accepted here.
        if (value[0] != '\x1b' || value[1] == '\0') continue;
        sequences.push_back({value, capability.key});
    }
    // set_curterm returns the description it replaces, so the one freed is the one set up above.
    del_curterm(set_curterm(previous));
    return sequences;
}

} // namespace console
