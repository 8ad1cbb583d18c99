/* Starts a program that opens a window on the X display in DISPLAY and measures, from the moment it is
 * started, how long it takes until its window shows a picture: the window is mapped and a band of pixels
 * across its middle is no longer all black (the server's root and a fresh window are black: run the
 * server with -br). After SETTLE_MS more it reads the process's peak resident memory (VmHWM), then ends it.
 * Prints one line: "first-frame-ms <milliseconds> peak-kib <KiB> mapped-ms <milliseconds>", the last
 * being when the window was mapped.
 * Usage: window-first-frame TIMEOUT_MS SETTLE_MS PROGRAM [ARGUMENTS...] */

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* The window may go away between a request and its reply; that only means "not yet". */
static int ignore_error(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

static long peak_kib(pid_t pid)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *status = fopen(path, "r");
    long kib = -1;
    if (!status)
        return kib;
    while (fgets(line, sizeof line, status))
        if (sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    fclose(status);
    return kib;
}

/* Whether a band of rows across the window's middle holds any pixel that is not black. The band is read
 * from the screen (the root window), as much of it as lies on the screen: a window may reach past the
 * screen's edges, and only what is on the screen can be read. */
static int shows_picture(Display *display, Window root, Window window)
{
    XWindowAttributes attributes, screen;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable
        || !XGetWindowAttributes(display, root, &screen))
        return 0;
    int x = 0, y = 0;
    Window child;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return 0;
    int rows = attributes.height < 8 ? attributes.height : 8;
    int top = y + (attributes.height - rows) / 2;
    int left = x < 0 ? 0 : x;
    int right = x + attributes.width < screen.width ? x + attributes.width : screen.width;
    if (right <= left || top < 0 || top + rows > screen.height)
        return 0;
    XImage *image = XGetImage(display, root, left, top, (unsigned)(right - left), (unsigned)rows, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int found = 0;
    for (int row = 0; row < rows && !found; ++row)
        for (int column = 0; column < right - left && !found; ++column)
            found = XGetPixel(image, column, row) != 0;
    XDestroyImage(image);
    return found;
}

static void fail(pid_t child, const char *message)
{
    fprintf(stderr, "window-first-frame: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
    }
    exit(1);
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: window-first-frame TIMEOUT_MS SETTLE_MS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    double timeout = atof(argv[1]);
    long settle = atol(argv[2]);
    Display *display = XOpenDisplay(NULL);
    if (!display)
        fail(0, "cannot open the display in DISPLAY");
    XSetErrorHandler(ignore_error);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    double start = now_ms();
    pid_t child = fork();
    if (child < 0)
        fail(0, strerror(errno));
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    Window window = 0;
    double mapped = -1, shown = -1;
    while (shown < 0) {
        if (now_ms() - start > timeout)
            fail(child, "no picture in the window before the time-out");
        if (waitpid(child, NULL, WNOHANG) == child)
            fail(0, "the program exited before its window showed a picture");
        while (!window && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                window = event.xmap.window;
                mapped = now_ms() - start;
            }
        }
        if (window && shows_picture(display, root, window)) {
            shown = now_ms() - start;
            break;
        }
        if (!window) {
            struct pollfd readable = { ConnectionNumber(display), POLLIN, 0 };
            poll(&readable, 1, 5);
        } else {
            usleep(500);
        }
    }

    usleep((useconds_t)settle * 1000);
    long kib = peak_kib(child);
    /* Asked to close, a window may stay (an application can turn a close down): it gets two seconds. */
    kill(child, SIGTERM);
    double asked = now_ms();
    while (waitpid(child, NULL, WNOHANG) != child) {
        if (now_ms() - asked > 2000) {
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
            break;
        }
        usleep(1000);
    }
    XCloseDisplay(display);
    printf("first-frame-ms %.1f peak-kib %ld mapped-ms %.1f\n", shown, kib, mapped);
    return 0;
}
