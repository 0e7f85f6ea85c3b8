// SPDX-License-Identifier: GPL-3.0-or-later
// The control against real audio: what SDL's disk driver records while it plays.
#include "testkit.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace mci32::testkit {
namespace {

class Recording : public ::testing::Test {
protected:
    // One recorder for the process: the device opens once and records from then on.
    static Recorder& recorder() {
        static Recorder recorder;
        return recorder;
    }

    void SetUp() override {
        recorder();
        waitForAudioStartup();
        window = makeWindow();
        music = makeControl(window.get());
        music->setDeviceType("sequencer");
        card = makeControl(window.get());
        card->setDeviceType("WaveAudio");
    }

    void openMusic(const std::vector<std::pair<double, double>>& spans) {
        music->setFileName(QString::fromStdString(fixtures.midi("music.mid", spans)));
        music->setCommand("Open");
    }

    void openCard(double toneSeconds, double totalSeconds) {
        card->setFileName(
            QString::fromStdString(fixtures.wave("card.wav", toneSeconds, totalSeconds)));
        card->setCommand("Open");
    }

    bool atEnd() const { return music->position() == music->length(); }

    Fixtures fixtures;
    std::unique_ptr<QWidget> window;
    MMControl* music;
    MMControl* card;
};

TEST_F(Recording, MusicSoundsTheCardSoundAddsToItAndNothingPlaysAfterTheEnd) {
    openMusic({{0, 1.0}});
    openCard(0.2, 0.2);
    Recorder& rec = recorder();
    music->setCommand("Play");
    const int64_t start = rec.now();
    waitFor(400ms);
    card->setCommand("Play");
    const int64_t cardStart = rec.now();
    ASSERT_TRUE(waitUntil([&] { return atEnd(); }, 2s));
    const int64_t end = rec.now();
    waitFor(450ms);

    const double musicAlone = rec.rms(start + rec.framesIn(100ms), cardStart);
    const double withCard =
        rec.rms(cardStart + rec.framesIn(30ms), cardStart + rec.framesIn(180ms));
    EXPECT_GT(musicAlone, 300) << "the music is silent";
    EXPECT_GT(withCard, musicAlone * 2) << "the card sound does not sound over the music";
    EXPECT_GT(rec.rms(cardStart + rec.framesIn(250ms), end), 300)
        << "the card sound stopped the music";
    // The output closes half a second after the end, and records nothing from then on.
    EXPECT_LT(rec.peak(end + rec.framesIn(300ms), end + rec.framesIn(450ms)), 30)
        << "something still plays after the end";
}

TEST_F(Recording, TheEndIsReportedWithinAHundredMillisecondsOfTheLastNote) {
    openMusic({{0, 0.3}, {0.5, 0.8}});
    EXPECT_NE(music->position(), music->length()) << "before playing";
    Recorder& rec = recorder();
    music->setCommand("Play");
    const int64_t start = rec.now();
    waitFor(400ms);
    EXPECT_NE(music->position(), music->length()) << "while playing";
    ASSERT_TRUE(waitUntil([&] { return atEnd(); }, 2s));
    // Measured in the device's time, in which the last note ends 800 ms after the start.
    const int64_t reported = rec.now() - start;
    EXPECT_GE(reported, rec.framesIn(800ms));
    EXPECT_LE(reported, rec.framesIn(900ms));
    waitFor(200ms);
    EXPECT_EQ(music->position(), music->length()) << "the end does not stay the end";

    music->setFrom(0);
    music->setCommand("Play");
    EXPECT_NE(music->position(), music->length()) << "played again, it is still at its end";
}

// The music is silent between 0.4 and 0.9 s, so only a start at the beginning sounds at once.
TEST_F(Recording, FromZeroThenPlayStartsAtTheBeginning) {
    openMusic({{0, 0.4}, {0.9, 1.2}});
    Recorder& rec = recorder();
    const auto restartAt = [&](const char* when) {
        music->setFrom(0);
        music->setCommand("Play");
        const int64_t mark = rec.now();
        EXPECT_NE(rec.firstSound(mark, mark + rec.framesIn(60ms)), -1)
            << "no sound right after a play from 0 " << when;
    };
    music->setCommand("Play");
    waitFor(600ms);
    restartAt("while playing");
    waitFor(600ms);
    music->setCommand("Stop");
    restartAt("after a stop in the silence");
    ASSERT_TRUE(waitUntil([&] { return atEnd(); }, 2s));
    restartAt("after the end");
}

// Silent between 0.4 and 0.9 s, then a note every 0.1 s: where a play starts shows in what
// sounds. A note that began before that point is not heard, as with any sequencer.
TEST_F(Recording, PlayStartsAtFromOrWhereAStopLeftTheMusic) {
    openMusic({{0, 0.4}, {0.9, 1.0}, {1.0, 1.1}, {1.1, 1.2}});
    Recorder& rec = recorder();
    // A note peaks far above this; what still rings of the notes before a restart stays well
    // below.
    constexpr int kNote = 1000;
    const auto soundsAtOnce = [&] {
        const int64_t mark = rec.now();
        return rec.firstSound(mark, mark + rec.framesIn(120ms), kNote) != -1;
    };
    music->setFrom(950);
    music->setCommand("Play");
    EXPECT_TRUE(soundsAtOnce()) << "From 950 did not start in the last notes";
    EXPECT_GE(music->position(), 950);
    EXPECT_TRUE(waitUntil([&] { return atEnd(); }, 500ms)) << "From 950 played more than the rest";

    music->setFrom(500);
    music->setCommand("Play");
    const int64_t mark = rec.now();
    EXPECT_EQ(rec.firstSound(mark, mark + rec.framesIn(200ms), kNote), -1)
        << "From 500 played a note";
    ASSERT_TRUE(waitUntil([&] { return music->position() >= 950; }, 1s));
    music->setCommand("Stop");
    const int32_t stoppedAt = music->position();
    EXPECT_LT(stoppedAt, 1100) << "stopped too late to tell";
    music->setCommand("Play");
    EXPECT_TRUE(soundsAtOnce()) << "a play after a stop did not go on where it stopped";
    EXPECT_GE(music->position(), stoppedAt);
}

TEST_F(Recording, AStopPartWayRaisesStopCompletedSilencesAndLeavesPositionShortOfLength) {
    int stops = 0;
    music->setStopCompleted([&] { ++stops; });
    openMusic({{0, 1.5}});
    Recorder& rec = recorder();
    music->setCommand("Play");
    waitFor(400ms);
    music->setCommand("stop");
    const int64_t stopped = rec.now();
    EXPECT_EQ(stops, 0) << "the handler ran inside the command";
    waitFor(50ms);
    EXPECT_EQ(stops, 1);
    const int32_t position = music->position();
    EXPECT_NE(position, music->length());
    EXPECT_GE(position, 250);
    waitFor(200ms);
    EXPECT_EQ(music->position(), position) << "the position moves while stopped";
    EXPECT_LT(rec.peak(stopped + rec.framesIn(60ms), stopped + rec.framesIn(200ms)), 30)
        << "the music sounds on after the stop";
}

// The wave sounds for 40 ms and is then silent: a play that did not start over stays silent.
TEST_F(Recording, CardSoundsInQuickSuccessionEachStartAtTheBeginning) {
    openCard(0.04, 0.4);
    Recorder& rec = recorder();
    for (int move = 0; move < 3; ++move) {
        // As the game does it: "Play", then From 0 for the next one.
        card->setCommand("Play");
        const int64_t mark = rec.now();
        card->setFrom(0);
        EXPECT_NE(rec.firstSound(mark, mark + rec.framesIn(30ms)), -1) << "move " << move;
        waitFor(120ms);
    }
}

// While the output is open its thread wakes up for every buffer, so a still program would keep
// waking up: once nothing plays, the output closes, and the next sound opens it again.
TEST_F(Recording, TheOutputClosesWhenNothingPlaysAndTheNextSoundOpensIt) {
    openMusic({{0, 0.6}});
    openCard(0.05, 0.05);
    Recorder& rec = recorder();
    const auto closes = [&](const char* after) {
        EXPECT_TRUE(waitUntil([] { return audioThreads() == 0; }, 3s))
            << "the output still runs after " << after;
        const int64_t mixed = rec.now();
        waitFor(100ms);
        EXPECT_EQ(rec.now(), mixed) << "the output mixes after " << after;
    };
    // From the beginning, where the music's note starts and sounds at once.
    const auto heard = [&](MMControl* player, const char* what) {
        const int64_t mark = rec.now();
        player->setFrom(0);
        player->setCommand("Play");
        EXPECT_NE(rec.firstSound(mark, mark + rec.framesIn(60ms)), -1) << what << " is not heard";
        EXPECT_EQ(audioThreads(), 1) << what;
    };

    closes("opening the files");
    heard(music, "the music");
    waitFor(100ms);
    music->setCommand("Stop");
    closes("a stop");
    heard(music, "the music after a stop");
    music->setCommand("Pause");
    closes("a pause");
    heard(music, "the music after a pause");
    ASSERT_TRUE(waitUntil([&] { return atEnd(); }, 2s));
    closes("the end of the music");
    heard(card, "the card sound");
    closes("the card sound");
    heard(music, "the music played again");
    music->setCommand("Close");
    closes("closing the music");
}

} // namespace
} // namespace mci32::testkit
