// SPDX-License-Identifier: GPL-3.0-or-later
// Run under a window manager (see under_openbox.sh): only a real one frames a window.
#include "platform/frame_placement.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using platform::FramePlacement;

const QRect kWanted(100, 80, 400, 300);

QMargins realFrame(const QWidget& window) {
    return window.windowHandle()->frameMargins();
}

// Shows the window and waits until the window manager has framed it and its frame stands
// where `expected` says.
bool framedAt(QWidget& window, QRect expected) {
    return QTest::qWaitFor([&] {
        return window.windowHandle() && !realFrame(window).isNull() &&
               window.frameGeometry() == expected;
    });
}

} // namespace

// Placed before the window manager has framed it, the window takes no frame into account;
// once framed, it is placed again so that its frame, not its contents, is where it belongs.
TEST(FramePlacement, PutsTheFrameWhereWantedOnceTheWindowManagerHasFramedIt) {
    for (FramePlacement::Size size :
         {FramePlacement::Size::Fixed, FramePlacement::Size::Resizable}) {
        const bool fixed = size == FramePlacement::Size::Fixed;
        SCOPED_TRACE(fixed ? "fixed" : "resizable");
        QWidget window;
        std::vector<QMargins> asked;
        FramePlacement placement(window, size, [&](QMargins frame) {
            asked.push_back(frame);
            return kWanted;
        });
        placement.place(QMargins());
        EXPECT_EQ(window.geometry(), kWanted) << "no frame yet";
        window.show();
        ASSERT_TRUE(framedAt(window, kWanted))
            << "frame at " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        const QSize contents = kWanted.size().shrunkBy(realFrame(window));
        EXPECT_EQ(window.size(), contents);
        EXPECT_EQ(window.minimumSize() == contents && window.maximumSize() == contents, fixed);
        EXPECT_EQ(asked.back(), realFrame(window));
    }
}

// A frame estimated right from a window already framed needs no second placement; a move
// that keeps the frame, as the user's own does, stays where it went.
TEST(FramePlacement, PlacesOnceWithTheRightEstimateAndLeavesLaterMovesAlone) {
    QWidget first;
    FramePlacement firstPlacement(first, FramePlacement::Size::Fixed,
                                  [](QMargins) { return kWanted; });
    firstPlacement.place();
    first.show();
    ASSERT_TRUE(framedAt(first, kWanted));

    QWidget window;
    int placements = 0;
    FramePlacement placement(window, FramePlacement::Size::Fixed, [&](QMargins) {
        ++placements;
        return kWanted.translated(450, 0);
    });
    placement.place(platform::marginsBetween(first.frameGeometry(), first.geometry()));
    window.show();
    ASSERT_TRUE(framedAt(window, kWanted.translated(450, 0)));
    QTest::qWait(300);
    EXPECT_EQ(placements, 1);

    window.move(window.pos() + QPoint(0, 120));
    const QRect moved = kWanted.translated(450, 120);
    EXPECT_TRUE(framedAt(window, moved));
    QTest::qWait(300);
    EXPECT_EQ(window.frameGeometry(), moved);
    EXPECT_EQ(placements, 1);
}

TEST(FramePlacement, LeavesAWindowNeverPlacedAlone) {
    QWidget window;
    int placements = 0;
    FramePlacement placement(window, FramePlacement::Size::Fixed, [&](QMargins) {
        ++placements;
        return kWanted;
    });
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !realFrame(window).isNull(); }));
    QTest::qWait(300);
    EXPECT_EQ(placements, 0);
    EXPECT_EQ(window.size(), QSize(200, 100));
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
