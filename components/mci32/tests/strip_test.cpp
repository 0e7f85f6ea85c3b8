// SPDX-License-Identifier: GPL-3.0-or-later
// The control strip: its buttons, as the player clicks them.
#include "testkit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;

namespace mci32::testkit {
namespace {

class Strip : public ::testing::Test {
protected:
    void SetUp() override {
        waitForAudioStartup();
        window = makeWindow();
        control = makeControl(window.get());
        control->setGeometry(0, 0, 423, 39);
        control->setStopCompleted([this] { ++stops; });
        window->show();
        for (const char* name : {"Play", "Pause", "Stop"}) {
            buttons.push_back(control->findChild<QAbstractButton*>(name));
            ASSERT_TRUE(buttons.back()) << name;
        }
    }

    void openMusic(double seconds) {
        control->setDeviceType("sequencer");
        control->setFileName(QString::fromStdString(fixtures.midi("music.mid", {{0, seconds}})));
        control->setCommand("Open");
    }

    // Which of Play, Pause and Stop can be clicked.
    std::string enabled() const {
        std::string out;
        for (auto* button : buttons)
            out += button->isEnabled() ? button->objectName().toStdString()[0] : '-';
        return out;
    }

    void click(int button) { QTest::mouseClick(buttons[size_t(button)], Qt::LeftButton); }

    Fixtures fixtures;
    std::unique_ptr<QWidget> window;
    MMControl* control;
    std::vector<QAbstractButton*> buttons;
    int stops = 0;
};

constexpr int kPlay = 0, kPause = 1, kStop = 2;

TEST_F(Strip, ButtonsAreEnabledByState) {
    EXPECT_EQ(enabled(), "---") << "closed";
    openMusic(0.4);
    EXPECT_EQ(enabled(), "P--") << "opened";
    click(kPlay);
    EXPECT_EQ(enabled(), "-PS") << "playing";
    click(kPause);
    EXPECT_EQ(enabled(), "P-S") << "paused";
    click(kStop);
    EXPECT_EQ(enabled(), "P--") << "stopped";
    click(kPlay);
    // The end comes from the audio thread: the buttons follow without any command.
    EXPECT_TRUE(waitUntil([&] { return enabled() == "P--"; }, 2s)) << "ended: " << enabled();
    control->setCommand("Close");
    EXPECT_EQ(enabled(), "---") << "closed again";
}

TEST_F(Strip, ClickingStopRaisesStopCompletedPartWay) {
    openMusic(2);
    click(kPlay);
    waitFor(200ms);
    click(kStop);
    EXPECT_TRUE(waitUntil([&] { return stops == 1; }, 1s));
    EXPECT_NE(control->position(), control->length());
    waitFor(50ms);
    EXPECT_EQ(stops, 1);
}

TEST_F(Strip, PauseThenPlayResumesWhereItPaused) {
    openMusic(2);
    click(kPlay);
    waitFor(400ms);
    click(kPause);
    const int32_t paused = control->position();
    EXPECT_GE(paused, 200);
    waitFor(300ms);
    EXPECT_EQ(control->position(), paused) << "the music goes on while paused";
    QElapsedTimer sincePlay;
    sincePlay.start();
    click(kPlay);
    waitFor(200ms);
    EXPECT_GE(control->position(), paused + 50) << "the music does not go on";
    // Measured, since other tests may hold up this one: the music never runs ahead of time.
    EXPECT_LE(control->position(), paused + sincePlay.elapsed() + 100)
        << "the pause was skipped over";
    EXPECT_EQ(stops, 0) << "a pause is not a stop";
}

TEST_F(Strip, ButtonsCarryItalianAccessibleNames) {
    std::vector<std::string> names;
    for (auto* button : buttons)
        names.push_back(button->accessibleName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Riproduci", "Pausa", "Stop"}));
}

TEST_F(Strip, ButtonsShareAnySizeTheControlIsGiven) {
    for (QSize size : {QSize(423, 39), QSize(150, 20), QSize(600, 60)}) {
        control->resize(size);
        QApplication::processEvents();
        int width = 0;
        for (auto* button : buttons) {
            EXPECT_TRUE(control->rect().contains(button->geometry())) << size.width();
            EXPECT_EQ(button->height(), size.height());
            width += button->width();
        }
        EXPECT_GE(width, size.width() - 4);
    }
}

} // namespace
} // namespace mci32::testkit
