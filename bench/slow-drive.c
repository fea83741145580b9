/* A drive whose look-ups are slow, as on a network: a read-only FUSE
 * pass-through of a directory that waits a fixed time in every call it
 * serves (look-up, attributes, listing, link, open, read), and keeps no
 * entry or attribute in the kernel's caches, so that every look-up waits.
 * It serves calls on several threads at once, as a file server does.
 *
 *   slow-drive SOURCE MOUNTPOINT MICROSECONDS   mounts in the background;
 *   fusermount3 -u MOUNTPOINT                   unmounts
 */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char* source;
static useconds_t delay;

static void full_path(const char* path, char* out) {
    snprintf(out, PATH_MAX, "%s%s", source, path);
    usleep(delay);
}

static int slow_getattr(const char* path, struct stat* info, struct fuse_file_info* file) {
    (void)file;
    char full[PATH_MAX];
    full_path(path, full);
    return lstat(full, info) == 0 ? 0 : -errno;
}

static int slow_readlink(const char* path, char* buffer, size_t size) {
    char full[PATH_MAX];
    full_path(path, full);
    ssize_t got = readlink(full, buffer, size - 1);
    if (got < 0) return -errno;
    buffer[got] = '\0';
    return 0;
}

static int slow_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                        struct fuse_file_info* file, enum fuse_readdir_flags flags) {
    (void)offset, (void)file, (void)flags;
    char full[PATH_MAX];
    full_path(path, full);
    DIR* listing = opendir(full);
    if (!listing) return -errno;
    struct dirent* entry;
    while ((entry = readdir(listing)) != NULL) {
        struct stat type = {0};
        type.st_mode = (mode_t)DTTOIF(entry->d_type);
        if (fill(buffer, entry->d_name, &type, 0, 0)) break;
    }
    closedir(listing);
    return 0;
}

static int slow_open(const char* path, struct fuse_file_info* file) {
    char full[PATH_MAX];
    full_path(path, full);
    int fd = open(full, O_RDONLY);
    if (fd < 0) return -errno;
    file->fh = (uint64_t)fd;
    return 0;
}

static int slow_read(const char* path, char* buffer, size_t size, off_t offset, struct fuse_file_info* file) {
    (void)path;
    usleep(delay);
    ssize_t got = pread((int)file->fh, buffer, size, offset);
    return got < 0 ? -errno : (int)got;
}

static int slow_release(const char* path, struct fuse_file_info* file) {
    (void)path;
    close((int)file->fh);
    return 0;
}

static const struct fuse_operations operations = {
    .getattr = slow_getattr,
    .readlink = slow_readlink,
    .readdir = slow_readdir,
    .open = slow_open,
    .read = slow_read,
    .release = slow_release,
};

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: slow-drive SOURCE MOUNTPOINT MICROSECONDS\n");
        return 2;
    }
    static char real[PATH_MAX];
    if (!realpath(argv[1], real)) {
        perror(argv[1]);
        return 1;
    }
    source = real;
    delay = (useconds_t)atoi(argv[3]);
    char* fuse_arguments[] = {argv[0], argv[2], "-o", "ro,entry_timeout=0,attr_timeout=0,negative_timeout=0", NULL};
    return fuse_main(4, fuse_arguments, &operations, NULL);
}
