/* The floor of a build: every directory of a tree listed with readdir and
 * every entry stat'ed with fstatat, nothing else (no sort, no output but the
 * count). Directories whose name starts with a dot are entered too: the walk
 * is the least a build must do, not a copy of it.
 *
 *   floor-walk DIR   prints the number of files found
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static unsigned long files;

static void walk(int directory) {
    DIR* listing = fdopendir(directory);
    if (!listing) {
        close(directory);
        return;
    }
    struct dirent* entry;
    while ((entry = readdir(listing)) != NULL) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
        struct stat status;
        if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(status.st_mode)) {
            int below = openat(dirfd(listing), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (below >= 0) walk(below);
        } else if (S_ISREG(status.st_mode)) {
            ++files;
        }
    }
    closedir(listing);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: floor-walk DIR\n");
        return 2;
    }
    int top = open(argv[1], O_RDONLY | O_DIRECTORY);
    if (top < 0) {
        perror(argv[1]);
        return 1;
    }
    walk(top);
    printf("%lu\n", files);
    return 0;
}
