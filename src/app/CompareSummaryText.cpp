/*
 * Words the result of comparing file contents as one line. A failed load replaces the whole line,
 * while the other conditions add to it.
 */
#include "app/CompareSummaryText.h"

#include "config/ThousandsText.h"

namespace app {

std::string compareSummaryText(bool loaded, int64_t identicalFiles, uint64_t unreadable, bool stopped, bool saved) {
    if (!loaded) return "Not enough memory to read the whole table";
    const auto files = static_cast<uint64_t>(identicalFiles);
    // Stopped after 1,234 files, this starts "Stopped: 1,234 files have".
    std::string text = stopped ? "Stopped: " : "";
    text += config::withThousands(files) + (files == 1 ? " file has" : " files have") + " an identical copy";
    if (unreadable > 0) text += ", " + config::withThousands(unreadable) + " unreadable";
    if (!saved) text += "; not kept";
    return text;
}

} // namespace app
