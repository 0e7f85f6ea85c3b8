// SPDX-License-Identifier: GPL-3.0-or-later
// The game with the real media-player component, found where the game looks for it (the
// system directory of a throw-away home), playing fixture sounds on SDL's dummy driver.

#include "tests/layouts.h"
#include "window/form1.h"

#include <testkit.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono_literals;
using namespace tolvenare;
using namespace tolvenare::testing;
using mci32::testkit::waitFor;
using mci32::testkit::waitUntil;

namespace {

// Plays the game against the loaded component and judges the sound by the players' positions and
// lengths in milliseconds instead of by a log of commands. SetUp puts the component and three
// short sound files where the game will find them, and only then makes the window; the tests then
// click, wait and compare positions. The three files have different lengths, so a length also
// tells which one is loaded. Timings are checked with generous margins because the sound runs in
// real time.
class GameSound : public ::testing::Test {
protected:
    void SetUp() override {
        previousHome = qgetenv("HOME");
        previousDir = QDir::currentPath();
        // HOME has to be set before the first window is made: playersFromComponent keeps its
        // module for the life of the process, so later tests in the same process use the one
        // loaded first.
        qputenv("HOME", home.path().toUtf8());
        std::filesystem::create_directories(home.path().toStdString() + "/.local/lib");
        std::filesystem::copy_file(MCI32_MODULE,
                                   home.path().toStdString() + "/.local/lib/mci32.ocx");
        // The music lasts 0.6 s, the win tune 1.5 s, the card sound 1 s.
        fixtures.midi("10carte.mid", {{0.0, 0.6}});
        fixtures.midi("bump.mid", {{0.0, 1.5}});
        fixtures.wave("carta.wav", 1.0, 1.0);
        // The game opens its sounds by bare file name, so the current directory must be theirs
        // before Form_Load.
        QDir::setCurrent(QString::fromStdString(fixtures.path("")));

        window = std::make_unique<Form1>();
        window->Form_Load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
        music = window->players().MMC1;
        card = window->players().MMCW;
        ASSERT_NE(music, nullptr) << "the component was not found in the system directory";
        ASSERT_NE(card, nullptr);
        // The component starts its audio engine in the background: the music opens with it.
        ASSERT_TRUE(mci32::testkit::waitUntilOpened(*music));
    }
    void TearDown() override {
        QDir::setCurrent(previousDir);
        qputenv("HOME", previousHome);
    }

    // Compares two positions taken 60 ms apart, so the call itself uses up playing time. Near the
    // end it gives false: music at 570 of 600 has finished by the second look.
    bool musicPlays() {
        int32_t before = music->position();
        waitFor(60ms);
        return music->position() > before && music->position() < music->length();
    }
    // The same equality that restartMusicIfFinished uses to decide on a restart.
    bool musicEnded() const { return music->position() == music->length(); }

    // A card that moves: the 2 of Bastoni, into the gap after its ace.
    void layOutAMove() {
        Tableau t = kBlocked;
        t[0] = {1, 0, 10, 5, 2, 3, 4, 6, 7, 8, 9};
        layOut(t);
    }
    void layOut(const Tableau& t) { tolvenare::testing::layOut(*window, t); }
    void click(int16_t n) { QTest::mouseClick(window->carta(n), Qt::LeftButton); }

    QTemporaryDir home;
    mci32::testkit::Fixtures fixtures;
    QByteArray previousHome;
    QString previousDir;
    std::unique_ptr<Form1> window;
    mci32::MMControl* music = nullptr;
    mci32::MMControl* card = nullptr;
};

} // namespace

TEST_F(GameSound, MusicStartsAtTheFirstDealAndRestartsAtTheClickAfterItsEnd) {
    EXPECT_TRUE(musicPlays());
    ASSERT_TRUE(waitUntil([this] { return musicEnded(); }, 2s));
    waitFor(200ms);
    EXPECT_TRUE(musicEnded()) << "the music does not loop by itself";
    // A deal leaves column 2 empty and fills the others, so Tavolo[1][1] holds a card to click.
    // The restart needs a click, not a move.
    click(window->partita().Tavolo[1][1]);
    EXPECT_LT(music->position(), 100);
    EXPECT_TRUE(musicPlays());
}

TEST_F(GameSound, ClickWhileTheMusicPlaysLeavesItAlone) {
    waitFor(200ms);
    const int32_t before = music->position();
    click(window->partita().Tavolo[1][1]);
    // A restart would drop the position from about 200 back to near 0.
    EXPECT_GE(music->position(), before);
}

TEST_F(GameSound, NewDealStartsTheMusicFromItsBeginning) {
    waitFor(300ms);
    // The music must be well past 100 first, or the check below could pass without a rewind.
    ASSERT_GT(music->position(), 200);
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_LT(music->position(), 100);
    EXPECT_TRUE(musicPlays());
}

TEST_F(GameSound, ReshuffleLeavesTheMusicAlone) {
    waitFor(200ms);
    layOut(kBlocked);
    int32_t atDialog = -1;
    QTimer::singleShot(0, [&] {
        atDialog = music->position();
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())
            ->button(QMessageBox::Yes)
            ->click();
    });
    click(2);
    // Attempt 2 also proves that the box was answered, and so that atDialog holds a real position.
    ASSERT_EQ(window->partita().Tentativo, 2);
    EXPECT_GE(music->position(), atDialog) << "the reshuffle did not restart the music";
}

TEST_F(GameSound, WinPlaysTheTuneWhileTheDialogIsShown) {
    layOut(kWon);
    int32_t tuneLength = 0;
    bool tunePlays = false;
    QTimer::singleShot(0, [&] {
        // Both values are taken while the box is open, since its answer reloads the music and
        // replaces the tune's length.
        tuneLength = music->length();
        tunePlays = musicPlays();
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())
            ->button(QMessageBox::Yes)
            ->click();
    });
    click(40);
    EXPECT_NEAR(tuneLength, 1500, 100) << "bump.mid is loaded before the dialog";
    EXPECT_TRUE(tunePlays);
    EXPECT_NEAR(music->length(), 600, 100) << "the new game reloads the music";
}

TEST_F(GameSound, CardSoundFollowsSuoni) {
    layOutAMove();
    QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    click(2);
    ASSERT_EQ(window->partita().Tavolo[1][2], 2);
    waitFor(100ms);
    // The sound is opened but not played, so its position stays at the start.
    EXPECT_EQ(card->position(), 0) << "moves are silent with Suoni off";

    QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    layOutAMove();
    click(2);
    waitFor(100ms);
    EXPECT_GT(card->position(), 0);
    // After 100 ms a sound of 1 s must be under way but not yet over.
    EXPECT_LT(card->position(), card->length());
}

TEST_F(GameSound, ClosingEndsTheProgramCleanly) {
    // An empty pattern matches whatever is printed; the exit code decides.
    EXPECT_EXIT(window->close(), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameSound, MusicStoppedFromTheStripStaysStoppedAndPlaysAgainFromTheStart) {
    fixtures.midi("10carte.mid", {{0.0, 3.0}}); // long enough to stop part-way
    // The new deal closes and reopens the file, which brings in the longer version just written.
    QTest::keyClick(window.get(), Qt::Key_F2);
    waitFor(300ms);
    auto* stop = music->findChild<QAbstractButton*>("Stop");
    auto* play = music->findChild<QAbstractButton*>("Play");
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(play, nullptr);
    stop->click();
    waitFor(50ms); // the stop completes and the game rewinds
    const int32_t stoppedAt = music->position();
    // If the position equalled the length, the next click would rightly restart the music and the
    // check after it would mean nothing.
    ASSERT_NE(stoppedAt, music->length());
    click(window->partita().Tavolo[1][1]);
    waitFor(100ms);
    EXPECT_EQ(music->position(), stoppedAt) << "a click does not restart stopped music";
    play->click();
    EXPECT_LT(music->position(), 100) << "the next play starts from the beginning";
    EXPECT_TRUE(musicPlays());
}
