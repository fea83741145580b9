#include "platform/console/HeadlessConsole.h"

#include <cstdlib>

#include "platform/console/ScreenDump.h"

namespace console {

std::string HeadlessConsole::configure(std::vector<ScriptedKey> keys, const char* screenFile) {
    closeScreenFile();
    keys_ = std::move(keys);
    next_ = 0;
    dumps_ = 0;
    finished_ = false;
    if (screenFile && *screenFile) {
        screen_ = std::fopen(screenFile, "a");
        if (!screen_) return std::string("TWINHUNT_SCREEN: can't write to '") + screenFile + "'";
    }
    return "";
}

void HeadlessConsole::closeScreenFile() {
    if (screen_) std::fclose(screen_);
    screen_ = nullptr;
}

void HeadlessConsole::dump(const video::EmulatedAdapter& adapter, bool last) {
    ++dumps_;
    if (!screen_) return;
    std::string text = screenDump(adapter, dumps_, last);
    std::fwrite(text.data(), 1, text.size(), screen_);
    std::fflush(screen_);
}

uint16_t HeadlessConsole::readKey(const video::EmulatedAdapter& adapter) {
    if (next_ == keys_.size()) {
        finish(adapter);
        std::fprintf(stderr, "twinhunt: the program waits for a key after the last one of TWINHUNT_KEYS\n");
        std::exit(3);
    }
    // A key pressed while the program was busy is there already: no wait.
    if (!keys_[next_].busy) dump(adapter, false);
    return keys_[next_++].code;
}

void HeadlessConsole::logLine(const std::string& line) {
    if (!screen_) return;
    std::fprintf(screen_, "%s\n", line.c_str());
    std::fflush(screen_);
}

void HeadlessConsole::finish(const video::EmulatedAdapter& adapter) {
    if (finished_) return;
    finished_ = true;
    dump(adapter, true);
}

} // namespace console
