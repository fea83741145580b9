// Reads standard input until it ends and writes, for every read, a line
// "SECONDS BYTES" to the file named by its argument: the wall-clock time
// (the clock of bash's EPOCHREALTIME) at which that many bytes arrived.
// tmux pipe-pane feeds it a pane's output, so the benchmarks can tell both how
// much a program sent and when it sent its last frame.
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: output-stamps FILE < stream\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "a");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(out, "%lld.%06ld %zd\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, n);
        std::fflush(out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
