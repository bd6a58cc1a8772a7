/* Preloaded into the program by scripts/bench.sh to time its start-up: from
 * the moment the program is loaded to its first presented frame (SDL's
 * first SDL_RenderPresent), and how much of that the main thread spent
 * sleeping. At that first frame it writes
 * "first_frame_ms=X slept_ms=Y" to the file that QV_FIRST_FRAME_OUT names
 * and ends the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static struct timespec g_start;
static double g_slept_ms;

static double since(const struct timespec* t0) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)(now.tv_sec - t0->tv_sec) * 1e3 + (double)(now.tv_nsec - t0->tv_nsec) / 1e6;
}

static int main_thread(void) { return syscall(SYS_gettid) == getpid(); }

__attribute__((constructor)) static void first_frame_start(void) { clock_gettime(CLOCK_MONOTONIC, &g_start); }

int nanosleep(const struct timespec* req, struct timespec* rem) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    struct timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    int r = real(req, rem);
    if (main_thread()) g_slept_ms += since(&t0);
    return r;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
    struct timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    int r = real(clock, flags, req, rem);
    if (main_thread()) g_slept_ms += since(&t0);
    return r;
}

void SDL_RenderPresent(void* renderer) {
    (void)renderer;
    const char* out = getenv("QV_FIRST_FRAME_OUT");
    FILE* f = out ? fopen(out, "w") : stderr;
    if (f) {
        fprintf(f, "first_frame_ms=%.1f slept_ms=%.1f\n", since(&g_start), g_slept_ms);
        if (f != stderr) fclose(f);
    }
    _exit(0);
}
