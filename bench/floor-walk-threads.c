/* The floor walk of floor-walk.c on several threads: every directory of a
 * tree listed with readdir and every entry stat'ed with fstatat, the
 * directories shared out among the threads from one stack, nothing else.
 *
 *   floor-walk-threads THREADS DIR   prints the number of files found
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

#include "floor-list.h"

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
static int* stack;
static size_t stacked, room;
static size_t busy; /* threads listing a directory */
static unsigned long files;

static void push(int directory) {
    pthread_mutex_lock(&lock);
    if (stacked == room) {
        room = room ? room * 2 : 1024;
        stack = realloc(stack, room * sizeof *stack);
        if (!stack) abort();
    }
    stack[stacked++] = directory;
    pthread_cond_signal(&changed);
    pthread_mutex_unlock(&lock);
}

static void* work(void* unused) {
    (void)unused;
    unsigned long found = 0;
    pthread_mutex_lock(&lock);
    for (;;) {
        while (stacked == 0 && busy > 0) pthread_cond_wait(&changed, &lock);
        if (stacked == 0) break; /* nothing left and nobody to find more */
        int directory = stack[--stacked];
        ++busy;
        pthread_mutex_unlock(&lock);
        list_directory(directory, push, &found);
        pthread_mutex_lock(&lock);
        if (--busy == 0 && stacked == 0) pthread_cond_broadcast(&changed);
    }
    files += found;
    pthread_mutex_unlock(&lock);
    return NULL;
}

int main(int argc, char** argv) {
    if (argc != 3 || atoi(argv[1]) < 1) {
        fprintf(stderr, "usage: floor-walk-threads THREADS DIR\n");
        return 2;
    }
    int threads = atoi(argv[1]);
    int top = open(argv[2], O_RDONLY | O_DIRECTORY);
    if (top < 0) {
        perror(argv[2]);
        return 1;
    }
    push(top);
    pthread_t* ids = calloc((size_t)threads, sizeof *ids);
    for (int i = 0; i < threads; ++i) pthread_create(&ids[i], NULL, work, NULL);
    for (int i = 0; i < threads; ++i) pthread_join(ids[i], NULL);
    printf("%lu\n", files);
    return 0;
}
