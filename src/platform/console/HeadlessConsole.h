#pragma once
// The console of a run without a terminal: keys from TWINHUNT_KEYS, the screen
// written as text to TWINHUNT_SCREEN at every wait for a key.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/console/KeyScript.h"
#include "platform/video/EmulatedAdapter.h"

namespace console {

class HeadlessConsole {
public:
    HeadlessConsole() = default;
    HeadlessConsole(const HeadlessConsole&) = delete;
    HeadlessConsole& operator=(const HeadlessConsole&) = delete;
    ~HeadlessConsole() { closeScreenFile(); }

    // Starts afresh with these keys and screen file (null: none; else a
    // regular file or a new one). Empty on success, else the complaint.
    std::string configure(std::vector<ScriptedKey> keys, const char* screenFile);
    // A poll that does not wait sees only a key pressed while the program works.
    bool keyWaiting() const { return next_ < keys_.size() && keys_[next_].busy; }
    // A waiting read: the screen is dumped unless the key is already there.
    // With no key left the run ends: the end dump, a line on standard error
    // and exit status 3.
    uint16_t readKey(const video::EmulatedAdapter& adapter);
    void logLine(const std::string& line);
    // The end dump, once.
    void finish(const video::EmulatedAdapter& adapter);

private:
    void dump(const video::EmulatedAdapter& adapter, bool last);
    // To the screen file; a failed write ends the run with status 2.
    void write(const std::string& text);
    void closeScreenFile();

    std::vector<ScriptedKey> keys_;
    size_t next_ = 0;
    std::FILE* screen_ = nullptr;
    std::string screenName_; // as a message shows it
    int dumps_ = 0;
    bool finished_ = false;
};

} // namespace console
