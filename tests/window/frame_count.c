/* Preloaded into the program by the real-window tests to count the frames it
 * shows: every SDL_RenderPresent adds one to a 64-bit counter at the start
 * of the file that QV_FRAME_COUNT names, mapped into memory, so that counting
 * costs the program no system call. The test reads the counter with od. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* g_count;

__attribute__((constructor)) static void frame_count_start(void) {
    const char* path = getenv("QV_FRAME_COUNT");
    if (!path) return;
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (ftruncate(fd, sizeof(uint64_t)) == 0) {
        void* p = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) g_count = (volatile uint64_t*)p;
    }
    close(fd);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    if (g_count) __atomic_add_fetch(g_count, 1, __ATOMIC_RELAXED);
}
