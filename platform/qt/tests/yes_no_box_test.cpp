// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/italian.h"
#include "platform/yes_no_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::YesNoBox;

// The answer of a box shown modally, with `act` run on it while it is open.
QMessageBox::StandardButton answer(YesNoBox& box, const std::function<void(YesNoBox&)>& act) {
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        act(box);
    });
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

// Escape, the toolkit's close and the window manager's close request would each count as No:
// none of them answers. The buttons do, Yes being the default.
TEST(YesNoBox, IsAnsweredOnlyByItsButtons) {
    const struct {
        const char* how;
        std::function<void(YesNoBox&)> answerIt;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {"Return", [](YesNoBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, QMessageBox::Yes},
        {"Sì", [](YesNoBox& box) { box.button(QMessageBox::Yes)->click(); }, QMessageBox::Yes},
        {"No", [](YesNoBox& box) { box.button(QMessageBox::No)->click(); }, QMessageBox::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        YesNoBox box("Installazione", "Si vuole creare un collegamento sulla scrivania?", nullptr);
        bool stood = false;
        const auto given = answer(box, [&](YesNoBox& open) {
            QTest::keyClick(&open, Qt::Key_Escape);
            EXPECT_FALSE(open.close()) << "the toolkit's close is refused";
            QCloseEvent request;
            QApplication::sendEvent(&open, &request);
            EXPECT_FALSE(request.isAccepted()) << "the window manager's close is refused";
            QApplication::processEvents();
            stood = open.isVisible() && QApplication::activeModalWidget() == &open;
            c.answerIt(open);
        });
        EXPECT_TRUE(stood) << "the question is still open";
        EXPECT_EQ(given, c.answer);
        EXPECT_FALSE(box.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowMaximizeButtonHint));
    }
}

TEST(YesNoBox, ButtonsReadSiAndNo) {
    YesNoBox box("Installazione", "Si vuole creare un collegamento sulla scrivania?", nullptr);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QString::fromUtf8("Sì"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "No");
    EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::Yes));
}

// Below a point, centred on it, moved only as far as it takes to lie inside the screen.
TEST(YesNoBox, StandsBelowItsPointInsideTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* where;
        QPoint topCentre;
    } cases[] = {{"middle", screen.center()},
                 {"left edge", {screen.left(), screen.center().y()}},
                 {"bottom right", screen.bottomRight()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        YesNoBox box("Peccato !!!", "Vuoi fare un'altra partita?", nullptr);
        box.placeBelow(c.topCentre);
        QRect frame;
        answer(box, [&](YesNoBox& open) {
            // Placed again once its real frame is known (offscreen windows have one too).
            QTest::qWait(50);
            frame = open.frameGeometry();
            open.button(QMessageBox::Yes)->click();
        });
        EXPECT_TRUE(screen.contains(frame));
        const int left = std::clamp(c.topCentre.x() - frame.width() / 2, screen.left(),
                                    screen.right() + 1 - frame.width());
        const int top = std::min(c.topCentre.y(), screen.bottom() + 1 - frame.height());
        EXPECT_EQ(frame.topLeft(), QPoint(left, top));
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::useItalianStandardTexts(app);
    return RUN_ALL_TESTS();
}
