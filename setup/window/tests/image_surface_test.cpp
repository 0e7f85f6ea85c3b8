// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/image_surface.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace setup {

namespace {

constexpr double kFactor = 0.017453292519944444;
constexpr Colour kRed{255, 0, 0};
const QColor kBackground = toQColor(kGrey);

float degrees(int d) {
    return static_cast<float>(d * kFactor);
}

// A shown window that keeps the region of every paint it gets.
class Window : public QWidget {
public:
    Window() {
        resize(1000, 1000);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    std::vector<QRect> painted;

protected:
    void paintEvent(QPaintEvent* event) override { painted.push_back(event->rect()); }
};

class Surface : public ::testing::Test {
protected:
    // The colour of the point at `angle` degrees on the circle of radius 400 around the centre.
    QColor atDegrees(double angle) const {
        const double a = angle * std::numbers::pi / 180;
        return surface.image().pixelColor(qRound(500 + 400 * std::cos(a)),
                                          qRound(500 - 400 * std::sin(a)));
    }

    static inline int argc = 1;
    static inline char name[] = "setup_surface_tests";
    static inline char* argv[] = {name, nullptr};
    QApplication app{argc, argv};
    Window window;
    ImageSurface surface{window, kBackground};
};

} // namespace

TEST_F(Surface, ArcsRunCounterClockwiseFromTheirStartToTheirEnd) {
    surface.arc(500, 500, 400, kRed, 4, 0, degrees(359));
    EXPECT_EQ(atDegrees(90), Qt::red) << "a quarter turn points up";
    EXPECT_EQ(atDegrees(358.5), Qt::red);
    EXPECT_EQ(atDegrees(359.6), kBackground) << "one degree is left open below 3 o'clock";
}

TEST_F(Surface, AFullTurnAsA32BitFloatIsAcceptedAsTheEnd) {
    ASSERT_GT(static_cast<double>(degrees(360)), 2 * std::numbers::pi);
    surface.arc(500, 500, 400, kRed, 4, degrees(359), degrees(360));
    EXPECT_EQ(atDegrees(359.5), Qt::red);
    EXPECT_EQ(atDegrees(358.5), kBackground);
    EXPECT_EQ(atDegrees(0.5), kBackground);
}

TEST_F(Surface, ShowRepaintsOnlyWhatChangedBeforeReturning) {
    window.painted.clear();
    surface.arc(500, 500, 400, kRed, 4, degrees(89), degrees(90));
    surface.arc(500, 500, 396, kRed, 4, degrees(89), degrees(90));
    EXPECT_TRUE(window.painted.empty());
    surface.show();
    ASSERT_EQ(window.painted.size(), 1u);
    EXPECT_TRUE(window.painted[0].contains(500, 100)) << "the outer arc's end at 90 degrees";
    EXPECT_TRUE(window.painted[0].contains(500, 104)) << "the inner arc's end";
    EXPECT_LT(window.painted[0].width() * window.painted[0].height(), 20 * 20);
    surface.show();
    EXPECT_EQ(window.painted.size(), 1u) << "nothing new to show";
}

// A window made smaller and larger again, as a restore and a resize would, keeps its picture;
// what was never drawn is the background colour.
TEST_F(Surface, APictureSurvivesTheWindowShrinkingAndGrowingAgain) {
    surface.circle(800, 800, 100, {0, 0, 0}, 2, Colour{0, 0, 0});
    window.resize(640, 480);
    surface.resize(window.size());
    window.resize(1200, 1100);
    surface.resize(window.size());
    ASSERT_GE(surface.image().width(), 1200);
    ASSERT_GE(surface.image().height(), 1100);
    EXPECT_EQ(surface.image().pixelColor(800, 800), Qt::black);
    EXPECT_EQ(surface.image().pixelColor(1150, 1050), kBackground);
    EXPECT_EQ(surface.width(), 1200) << "the run reads the window's size";
}

TEST_F(Surface, SolidCirclesAreFilledAndOpenOnesAreNot) {
    surface.circle(300, 300, 100, {0, 0, 0}, 2, Colour{0, 0, 0});
    surface.circle(700, 700, 100, {0, 0, 0}, 2, std::nullopt);
    EXPECT_EQ(surface.image().pixelColor(300, 300), Qt::black);
    EXPECT_EQ(surface.image().pixelColor(700, 700), kBackground);
    EXPECT_EQ(surface.image().pixelColor(800, 700), Qt::black) << "the outline";
}

// Glyph edges may blend into what lies below; nothing else may change.
TEST_F(Surface, TextPaintsOnlyItsGlyphsBelowAndRightOfItsPosition) {
    window.setFont(QFont(QStringLiteral("Times New Roman"), 40));
    surface.text(100, 100, "88888", {255, 255, 0});
    int yellow = 0;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) {
            const QColor pixel = surface.image().pixelColor(x, y);
            if (pixel == kBackground)
                continue;
            yellow += pixel == QColor(255, 255, 0);
            ASSERT_GE(y, 100) << x;
            ASSERT_TRUE(pixel.red() == pixel.green() && pixel.blue() <= kBackground.blue())
                << "a background behind the glyphs at " << x << "," << y;
        }
    EXPECT_GT(yellow, 100);
}

} // namespace setup
