#include "platform/console/HeadlessConsole.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/EscapedText.h"
#include "platform/console/RunEnd.h"
#include "platform/console/ScreenDump.h"

namespace console {

std::string HeadlessConsole::configure(std::vector<ScriptedKey> keys, const char* screenFile) {
    closeScreenFile();
    keys_ = std::move(keys);
    next_ = 0;
    dumps_ = 0;
    finished_ = false;
    if (screenFile && *screenFile) {
        screenName_ = platform::escapeControls(screenFile);
        struct stat info{};
        const std::string notRegular = "TWINHUNT_SCREEN: '" + screenName_ + "' is not a regular file";
        // Nothing is written through a link, nor a file made where a dangling one points.
        const std::string link = "TWINHUNT_SCREEN: '" + screenName_ + "' is a symbolic link, not a regular file";
        if (::lstat(screenFile, &info) == 0 && S_ISLNK(info.st_mode)) return link;
        if (::lstat(screenFile, &info) == 0 && !S_ISREG(info.st_mode)) return notRegular;
        // Non-blocking, so that a FIFO put there meanwhile is refused instead of waited for.
        const int fd =
            ::open(screenFile, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ELOOP) return link;
        if (fd < 0) return "TWINHUNT_SCREEN: can't write to '" + screenName_ + "': " + std::strerror(errno);
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return notRegular;
        }
        ::fcntl(fd, F_SETFL, O_APPEND);
        screen_ = ::fdopen(fd, "a");
        if (!screen_) {
            ::close(fd);
            return "TWINHUNT_SCREEN: can't write to '" + screenName_ + "'";
        }
    }
    return "";
}

void HeadlessConsole::write(const std::string& text) {
    if (!screen_) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), screen_) == text.size() && std::fflush(screen_) == 0) return;
    const int error = errno;
    // A dump that can't be written ends the run: it is what the run is for.
    // This may be the end dump, written on the way out already: the streams
    // are flushed and the process ends here.
    std::fclose(screen_);
    screen_ = nullptr;
    finished_ = true;
    endRunAtOnce(machine::PlatformStop::ScreenFileFailed, "TWINHUNT_SCREEN: can't write to '" + screenName_ + "'" +
                                                              (error ? std::string(": ") + std::strerror(error) : ""));
}

void HeadlessConsole::closeScreenFile() {
    if (screen_) std::fclose(screen_);
    screen_ = nullptr;
}

void HeadlessConsole::dump(const video::EmulatedAdapter& adapter, bool last) {
    ++dumps_;
    if (!screen_) return;
    write(screenDump(adapter, dumps_, last));
}

uint16_t HeadlessConsole::readKey(const video::EmulatedAdapter& adapter) {
    if (next_ == keys_.size()) {
        finish(adapter);
        endRun(machine::PlatformStop::KeysRanOut, "the program waits for a key after the last one of TWINHUNT_KEYS");
    }
    // A key pressed while the program was busy is there already: no wait.
    if (!keys_[next_].busy) dump(adapter, false);
    return keys_[next_++].code;
}

void HeadlessConsole::logLine(const std::string& line) {
    write(line + "\n");
}

void HeadlessConsole::finish(const video::EmulatedAdapter& adapter) {
    if (finished_) return;
    finished_ = true;
    dump(adapter, true);
}

} // namespace console
