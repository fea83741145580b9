/* The floor of a build: every directory of a tree listed with readdir and
 * every entry stat'ed with fstatat, nothing else (no sort, no output but the
 * count). Directories whose name starts with a dot are entered too: the walk
 * is the least a build must do, not a copy of it.
 *
 *   floor-walk DIR   prints the number of files found
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>

#include "floor-list.h"

static unsigned long files;

static void walk(int directory) { list_directory(directory, walk, &files); }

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
