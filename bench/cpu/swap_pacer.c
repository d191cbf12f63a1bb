/* Paces and counts the frames of a GLX program, so that another screensaver
 * (xscreensaver's lavalite) can be measured at the rate the host paces
 * glomera at. Loaded with LD_PRELOAD; every eglSwapBuffers (xscreensaver 6
 * draws through EGL) or glXSwapBuffers first waits for its slot on a fixed
 * schedule, the way the host's pacer does, then swaps.
 *
 *   SWAP_PACER_FPS=N      frames per second (0 or unset: no pacing)
 *   SWAP_PACER_EVERY=N    print "frame: N" on stderr after every Nth swap
 *   SWAP_PACER_FRAMES=N   end the program after N swaps
 *
 * Build: cc -shared -fPIC -O2 -o swap_pacer.so swap_pacer.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long EnvNumber(const char* name)
{
    const char* text = getenv(name);
    return text ? atoll(text) : 0;
}

static long long NowNs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void SleepUntil(long long ns)
{
    struct timespec at = {(time_t)(ns / 1000000000LL), (long)(ns % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, NULL) != 0) {
    }
}

static long long period, every, last, frames, nextSlot;

static void Start(void)
{
    const long long fps = EnvNumber("SWAP_PACER_FPS");
    period = fps > 0 ? 1000000000LL / fps : 0;
    every = EnvNumber("SWAP_PACER_EVERY");
    last = EnvNumber("SWAP_PACER_FRAMES");
}

static void WaitForSlot(void)
{
    if (period <= 0)
        return;
    /* A frame that fell a whole period behind starts the schedule again
     * rather than rushing to catch up, as the host's pacer does. */
    const long long now = NowNs();
    if (nextSlot == 0 || now - nextSlot > period)
        nextSlot = now;
    else
        SleepUntil(nextSlot);
    nextSlot += period;
}

static void CountFrame(void)
{
    ++frames;
    if (every > 0 && frames % every == 0) {
        char line[48];
        const int length = snprintf(line, sizeof line, "frame: %lld\n", frames);
        if (write(2, line, (size_t)length) < 0) {
        }
    }
    if (last > 0 && frames >= last)
        _exit(0);
}

unsigned eglSwapBuffers(void* display, void* surface)
{
    static unsigned (*swap)(void*, void*);
    if (!swap) {
        swap = (unsigned (*)(void*, void*))dlsym(RTLD_NEXT, "eglSwapBuffers");
        Start();
    }
    WaitForSlot();
    const unsigned swapped = swap(display, surface);
    CountFrame();
    return swapped;
}

void glXSwapBuffers(void* display, unsigned long drawable)
{
    static void (*swap)(void*, unsigned long);
    if (!swap) {
        swap = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
        Start();
    }
    WaitForSlot();
    swap(display, drawable);
    CountFrame();
}
