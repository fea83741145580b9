/* One directory of the floor walk, shared by floor-walk.c and
 * floor-walk-threads.c: every entry stat'ed with fstatat, each directory
 * below opened and handed to enter, each regular file counted in found.
 * The directory's descriptor is closed at the end.
 */
#ifndef FLOOR_LIST_H
#define FLOOR_LIST_H

#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void list_directory(int directory, void (*enter)(int below), unsigned long* found) {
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
            if (below >= 0) enter(below);
        } else if (S_ISREG(status.st_mode)) {
            ++*found;
        }
    }
    closedir(listing);
}

#endif
