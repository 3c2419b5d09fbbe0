// Starts a program and prints how many milliseconds after its start a window whose title begins
// with the given one was mapped on the X display ("Quorvane" stands for "Quorvane — Week 14,
// 2022" too), and the program's peak memory in KiB; then ends it.
//
//     bench-map-watch TITLE PROGRAM [ARGUMENT...]
//     bench-map-watch --splash PROGRAM [ARGUMENT...]
//
// A window manager maps its frame around the window, so a mapped window counts when it, or a
// window inside it, carries the title; a splash screen never counts. With --splash the first
// splash screen mapped is the one waited for, whatever its title. A splash is known by its type
// from the moment the program sets it: one shown briefly, on a warm start, may be gone by the
// time the watch reads its map, and would never be found by looking then.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int timeLimitSeconds = 60;

double now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) * 1000.0 + double(time.tv_nsec) / 1e6;
}

// A window may be gone by the time it is looked at.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// A splash screen may carry the program's title too; it is not the window waited for.
bool isSplash(Display* display, Window window)
{
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom splash = XInternAtom(display, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, type, 0, 1, False, XA_ATOM, &actualType, &format,
                           &count, &remaining, &data) != Success ||
        !data)
        return false;
    const bool found = count == 1 && format == 32 && *reinterpret_cast<Atom*>(data) == splash;
    XFree(data);
    return found;
}

// What the watch waits for: a window with a title that is no splash screen, or a splash.
struct Wanted {
    bool splash = false;
    std::string title;
};

bool isWanted(Display* display, Window window, const Wanted& wanted, int depth = 0)
{
    if (wanted.splash && isSplash(display, window))
        return true;
    XTextProperty name{};
    if (!wanted.splash && XGetWMName(display, window, &name) && name.value) {
        const std::string title(reinterpret_cast<const char*>(name.value));
        XFree(name.value);
        if (title.starts_with(wanted.title) && !isSplash(display, window))
            return true;
    }
    if (depth == 3)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = isWanted(display, children[i], wanted, depth + 1);
    if (children)
        XFree(children);
    return found;
}

// Ends the program and returns its peak resident memory in KiB.
long endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    rusage usage{};
    int status = 0;
    for (int tries = 0; tries < 500; ++tries) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            return usage.ru_maxrss;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: bench-map-watch TITLE|--splash PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const Wanted wanted{std::strcmp(argv[1], "--splash") == 0, argv[1]};
    const std::string shown =
        wanted.splash ? std::string("splash screen") : '"' + wanted.title + '"';
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("bench-map-watch: no X display (is DISPLAY set?)\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const Atom windowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    std::set<Window> splashes; // the program's windows known to be splash screens

    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "bench-map-watch: %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }

    double mapped = -1;
    while (mapped < 0 && now() - start < timeLimitSeconds * 1000.0) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "bench-map-watch: %s ended before its window was mapped\n",
                         argv[2]);
            return 1;
        }
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && wanted.splash) {
            // The type is set after the window is made, or was already: watch it, and look.
            const Window window = event.xcreatewindow.window;
            XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
            if (isSplash(display, window))
                splashes.insert(window);
        } else if (event.type == PropertyNotify && event.xproperty.atom == windowType &&
                   isSplash(display, event.xproperty.window)) {
            splashes.insert(event.xproperty.window);
        } else if (event.type == MapNotify && (splashes.contains(event.xmap.window) ||
                                               isWanted(display, event.xmap.window, wanted))) {
            mapped = now() - start;
        }
    }
    const long peakKiB = endProgram(pid);
    if (mapped < 0) {
        std::fprintf(stderr, "bench-map-watch: no %s mapped within %d s\n", shown.c_str(),
                     timeLimitSeconds);
        return 1;
    }
    std::printf("%.1f %ld\n", mapped, peakKiB);
    return 0;
}
