// SPDX-License-Identifier: GPL-3.0-or-later
// Times the installer's run in a real maximized window: the opening picture, the copies, the
// dial's 360 steps, and the whole run up to the question. Run it under an X display in a folder
// holding the seven files (see README.md).
#include "run/install_run.h"
#include "window/image_surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

// The window's surface, noting when the dial's first red band starts.
class TimedSurface : public setup::ImageSurface {
public:
    using setup::ImageSurface::ImageSurface;
    void arc(float cx, float cy, float radius, setup::Colour colour, int lineWidth, float start,
             float end) override {
        if (dialStart < 0 && colour.r > 0 && colour.g == 0)
            dialStart = clock.nsecsElapsed();
        setup::ImageSurface::arc(cx, cy, radius, colour, lineWidth, start, end);
    }
    void text(float x, float y, const std::string& text, setup::Colour colour) override {
        setup::ImageSurface::text(x, y, text, colour);
        if (text == " 4 ")
            pictureEnd = clock.nsecsElapsed();
    }
    QElapsedTimer clock;
    qint64 pictureEnd = -1;
    qint64 dialStart = -1;
};

// Stops the run at the question and reports the times.
class Stopwatch : public setup::InstallerUi {
public:
    explicit Stopwatch(const TimedSurface& surface) : surface_(surface) {}
    [[noreturn]] bool askYesNo(const std::string&) override {
        const double ms = 1e-6;
        std::printf("opening picture %.0f ms, copies %.0f ms, dial %.0f ms, run %.0f ms\n",
                    surface_.pictureEnd * ms, (surface_.dialStart - surface_.pictureEnd) * ms,
                    (surface_.clock.nsecsElapsed() - surface_.dialStart) * ms,
                    surface_.clock.nsecsElapsed() * ms);
        std::fflush(stdout);
        endProgram(0);
    }
    void showMessage(const std::string&) override {}
    [[noreturn]] void endProgram(int status) override { std::_Exit(status); }

private:
    const TimedSurface& surface_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(QFont(QStringLiteral("Times New Roman"), 20));
    window.showMaximized();
    while (!window.windowHandle()->isExposed())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.processEvents();

    TimedSurface surface(window, QColor(44, 44, 44));
    surface.resize(window.size());
    std::printf("window %dx%d: ", window.width(), window.height());
    Stopwatch stopwatch(surface);
    setup::InstallRun run(surface, stopwatch);
    surface.clock.start();
    run.Form_Activate();
}
