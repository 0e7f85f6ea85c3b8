// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/dial.h"
#include "window/image_surface.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Names the screen size in the test list, which would otherwise show its bytes.
static void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << 'x' << size.height();
}

namespace setup {

namespace {

const QColor kBackground = toQColor(kGrey);

// The opening picture and the finished dial, drawn by the run's own steps on the window's
// surface at one screen size.
struct Pictures {
    QImage opening;
    QImage finished;
};

Pictures draw(QSize size) {
    QWidget window;
    window.resize(size);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    ImageSurface surface(window, kBackground);
    Dial dial(surface);
    dial.drawOpeningPicture();
    Pictures pictures{surface.image().copy(), {}};
    dial.turn();
    pictures.finished = surface.image().copy();
    return pictures;
}

// The pixels strictly inside the ring: between the black disc's edge and the outer arc's
// edge, a pixel away from both. Angles in degrees, counter-clockwise from 3 o'clock.
template <typename Visit> void forEachRingPixel(const QImage& image, Visit visit) {
    const double w = image.width(), h = image.height();
    const double outer = h / 3 - 1, inner = h / 3 - w / 20 + 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x + 0.5 - w / 2, dy = h / 2 - (y + 0.5);
            const double radius = std::hypot(dx, dy);
            if (radius < inner || radius > outer)
                continue;
            double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
            if (degrees < 0)
                degrees += 360;
            visit(image.pixelColor(x, y), degrees, radius);
        }
}

// Whether the pixel lies in the open degree below 3 o'clock, a pixel's width of doubt at
// either side.
bool inTheGap(double degrees, double radius) {
    const double pixel = 180 / std::numbers::pi / radius;
    return degrees > 359 - pixel || degrees < pixel;
}

class DialPixels : public ::testing::TestWithParam<QSize> {
protected:
    static inline int argc = 1;
    static inline char name[] = "setup_window_tests";
    static inline char* argv[] = {name, nullptr};
    QApplication app{argc, argv};
};

} // namespace

// The olive ring runs from black to olive with no hole: the blue gradient shows only in its
// one open degree.
TEST_P(DialPixels, TheOpeningRingHasNoHoleButItsGap) {
    const Pictures pictures = draw(GetParam());
    int holes = 0, gap = 0, notOlive = 0;
    forEachRingPixel(pictures.opening, [&](QColor pixel, double degrees, double radius) {
        const bool background = pixel.blue() != 0 || pixel == kBackground;
        if (inTheGap(degrees, radius))
            gap += background;
        else {
            holes += background;
            notOlive += !background && pixel.red() != pixel.green();
        }
    });
    EXPECT_EQ(holes, 0);
    EXPECT_EQ(notOlive, 0);
    EXPECT_GT(gap, 0) << "the open degree shows the gradient";
}

TEST_P(DialPixels, TheFinishedDialIsRedAllRound) {
    const Pictures pictures = draw(GetParam());
    int notRed = 0;
    forEachRingPixel(pictures.finished, [&](QColor pixel, double, double) {
        notRed += pixel.green() != 0 || pixel.blue() != 0;
    });
    EXPECT_EQ(notRed, 0);
}

// Down the right edge, clear of the title and the ring, every row is the gradient's blue,
// each row as dark as the one above it or darker: no seam of background between two lines.
TEST_P(DialPixels, TheGradientHasNoSeam) {
    const Pictures pictures = draw(GetParam());
    const QImage& image = pictures.opening;
    const int x = image.width() - 2;
    int seams = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(x, y);
        const bool blue = pixel.red() == 0 && pixel.green() == 0 && pixel.blue() > 0;
        const bool darkening = y == 0 || pixel.blue() <= image.pixelColor(x, y - 1).blue();
        if (!blue || !darkening) {
            ++seams;
            ADD_FAILURE() << "seam at row " << y << ": " << pixel.name().toStdString();
        }
    }
    EXPECT_EQ(seams, 0);
    EXPECT_EQ(image.pixelColor(x, 0), QColor(0, 0, 255)) << "full blue at the top";
    EXPECT_LE(image.pixelColor(x, image.height() - 1).blue(), 2) << "near black at the bottom";
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, DialPixels,
                         ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace setup
