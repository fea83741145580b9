/*
 * Puts together the long help text from two fixed blocks and the paths the caller hands over.
 * Nothing is looked up on disk here: whether a settings file is there comes in as a flag, and the
 * notes beside the paths follow from those flags. The parts are joined in the order they are read,
 * keys first and platform variables last.
 */
#include "app/LinuxHelp.h"

#include "platform/EscapedText.h"

namespace app {

namespace {

// This is text alone, apart from the code that acts on the keys, so a change in
// Application::dispatchKey needs its line here as well.
const char keysText[] =
    "Keys in the list:\n"
    "  Up, Down, PgUp, PgDn, Home, End  move through the list\n"
    "  Space        tag or untag the current file\n"
    "  Del          delete the current file at once, without asking\n"
    "  F7           purge: delete every tagged file (asks when a name would lose every\n"
    "               file, unless ConfirmPurge=Off)\n"
    "  F8           the tag menu: tag or untag many files at once; C compares the\n"
    "               contents of each name's files, E keeps one of each identical set\n"
    "  /            find a file by name; F3 finds the next one\n"
    "  F10          compare the current file with the one marked before\n"
    "  Enter        open the current file in the viewer (Viewer setting)\n"
    "  F9           search again and rebuild the tables (with no directories given:\n"
    "               the ones that built them, as DUPES.LOG names them)\n"
    "  Ctrl+Enter   a shell (Ctrl+J too); type exit to come back\n"
    "  F1           help\n"
    "  Esc          leave\n";

// The exit statuses repeat by hand what exitStatusOf and listingStatus in RunOutcome.cpp return; a
// new or changed number there has to be written here too.
const char variablesText[] =
    "Environment variables:\n"
    "  TWINHUNT_DRIVES     drive letters and their directories, C=/;D=/mnt/usb (default C=/)\n"
    "  TWINHUNT_HOME       the program's own directory, for the tables and TWINHUNT.INI\n"
    "  TWINHUNT_ADAPTER    the display adapter: vga, ega, cga or mda (default vga)\n"
    "  TWINHUNT_ROWS       rows at start: 25, or 28, 43, 50 on vga (each 50), 43 on ega\n"
    "  TWINHUNT_TRASH      on: Del and F7 move files to the desktop trash\n"
    "  TWINHUNT_READAHEAD  threads that read directories ahead, 0 to 64 (0: one at a time)\n"
    "  TWINHUNT_KEYS       run without a terminal, with these keys (Down*3 Space F7 Esc)\n"
    "  TWINHUNT_SCREEN     with TWINHUNT_KEYS: a file that receives every screen\n"
    "\n"
    "Options: --help and -h (this text), --version, --list and --list=json (the tables\n"
    "as text), and -- before directories whose names start with - or /.\n"
    "\n"
    "Exit status: 0 done; 1 no usable terminal; 2 a setting, option or argument\n"
    "refused; 3 TWINHUNT_KEYS ran out; 4 no duplicates, or no tables to list; 5 a\n"
    "build failed, or the tables can't be read (another program holds DUPES.LCK past\n"
    "the wait, DUPES.LCK is not a regular file, a commit was interrupted); 6 a build\n"
    "stopped by a key; 7 --list can't write its output; 141 its reader went away.\n"
    "\n"
    "More in the manual: man twinhunt\n";

// The note is used just when the file was found: "/a/X" found with " (read)" gives "  /a/X
// (read)", and otherwise "  /a/X (not there)".
std::string place(const std::string& path, bool found, const char* foundNote) {
    return "  " + platform::escapeControls(path) + (found ? foundNote : " (not there)") + "\n";
}

} // namespace

std::string linuxHelpText(const HelpPlaces& places) {
    // The empty first line parts this text from the usage text printed before it.
    std::string text = "\n";
    text += keysText;
    text += "\nSettings: TWINHUNT.INI, read from the first of these that is there:\n";
    text += place(places.settingsHere, places.settingsHereFound, " (read)");
    // One settings file is read, the first found. With both there, this one is marked as not read;
    // with this one alone, as read; when it is missing, place ignores the note chosen here.
    text += place(places.settingsBeside, places.settingsBesideFound,
                  places.settingsHereFound ? " (not read: the one above is)" : " (read)");
    // The directory is written once, and the names below it are relative to it.
    text += "\nFiles of the program, in " + platform::escapeControls(places.programDirectory) + "\n";
    text += "  DUPES.IDX, DUPES.DAT  the tables of the last search\n";
    text += "  DUPES.LOG             what the last search searched and what it passed over\n";
    text += "  DUPES.LCK             locked by each reader of the tables against a commit\n";
    text += "  DUPES.SET             the sets of identical contents F8 C found in the tables\n";
    text += "  DUPES.LFN             the real names of the listed files (LongNames=On shows them)\n";
    text += "  .twinhunt-*.removals  a Del or purge at work; a start finishes one a kill cut short\n\n";
    text += "ReferenceDirectories= in TWINHUNT.INI: directories every search searches too,\n"
            "whose files are never tagged or deleted.\n";
    text += "LongPaths=On in TWINHUNT.INI walks DOS paths of up to 243 characters, not 67.\n\n";
    text += variablesText;
    return text;
}

} // namespace app
