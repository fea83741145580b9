// The floor of a look-up in a directory: every name read once with readdir,
// nothing asked about any of them. Prints how many names there were.
#include <cstdio>
#include <dirent.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: list-names DIRECTORY\n");
        return 2;
    }
    DIR* directory = opendir(argv[1]);
    if (!directory) {
        std::perror(argv[1]);
        return 1;
    }
    unsigned long names = 0;
    while (readdir(directory)) ++names;
    closedir(directory);
    std::printf("%lu\n", names);
    return 0;
}
