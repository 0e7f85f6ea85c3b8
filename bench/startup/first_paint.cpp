// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports how long it takes until a given screen point shows something
// other than what it showed before the start and other than the game's table colour: for the
// game, the card dealt into the top-left cell; for an empty window, its white background. The
// point is read from the root window of the X display, 2000 times a second.
//
// Usage: first_paint X Y PROGRAM [ARGUMENTS...]; prints the milliseconds, or fails after 10 s.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr unsigned long kTable = 0x400000; // RGB(64, 0, 0), before the deal

unsigned long pixelAt(Display* display, Window root, int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: first_paint X Y PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_paint: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const unsigned long before = pixelAt(display, root, x, y);
    auto painted = [&] {
        const unsigned long now = pixelAt(display, root, x, y);
        return now != before && now != kTable;
    };

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[3], argv + 3);
        _exit(127);
    }
    int status = 1;
    for (;;) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (painted()) {
            std::printf("%.1f\n", ms);
            status = 0;
            break;
        }
        if (ms > 10000 || waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first_paint: %s painted nothing at %d,%d\n", argv[3], x, y);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Let the window vanish before the next run looks at the point.
    while (pixelAt(display, root, x, y) != before)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    XCloseDisplay(display);
    return status;
}
