// SPDX-License-Identifier: GPL-3.0-or-later
// The control against real audio: what SDL's disk driver records while it plays.
#include "output_format.h"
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

// The players' behaviour is tested on the mixer alone (mixing_test.cpp); these are the checks
// of the real output, where SDL's disk driver records what it was handed.
TEST_F(Recording, MusicAndCardSoundPlayTogetherAndTheEndRingsOutBeforeTheOutputCloses) {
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
    ASSERT_TRUE(waitUntil([] { return audioThreads() == 0; }, 5s)) << "the output never closed";
    const int64_t closed = rec.now();

    const double musicAlone = rec.rms(start + rec.framesIn(100ms), cardStart);
    const double withCard =
        rec.rms(cardStart + rec.framesIn(30ms), cardStart + rec.framesIn(180ms));
    EXPECT_GT(musicAlone, 300) << "the music is silent";
    EXPECT_GT(withCard, musicAlone * 2) << "the card sound does not sound over the music";
    EXPECT_GT(rec.rms(cardStart + rec.framesIn(250ms), end - rec.framesIn(50ms)), 300)
        << "the card sound stopped the music";
    EXPECT_GT(rec.peak(end, end + rec.framesIn(30ms)), 30) << "the last note's release is cut off";
    // The output closes a while after the ring-out, silent meanwhile.
    EXPECT_GE(closed - end, rec.framesIn(500ms));
    EXPECT_LT(rec.peak(closed - rec.framesIn(300ms), closed), 3) << "cut off while it rang";
}

TEST_F(Recording, AStopFadesOutInsteadOfCuttingTheWave) {
    openMusic({{0, 1.5}});
    Recorder& rec = recorder();
    music->setCommand("Play");
    waitFor(400ms);
    music->setCommand("Stop");
    // The buffer being mixed as the command came may be written after it.
    const int64_t from = rec.now() - 2 * output_format::kBufferFrames;
    const auto recorded = rec.frames(from, from + rec.framesIn(300ms));
    int64_t last = -1; // the last frame that sounds
    for (int64_t frame = 0; frame < int64_t(recorded.size() / 2); ++frame)
        if (peak(recorded, frame, frame + 1) > 0)
            last = frame;
    ASSERT_GT(last, rec.framesIn(15ms)) << "the stop came before the recording";
    const int level = peak(recorded, last - rec.framesIn(15ms), last - rec.framesIn(5ms));
    ASSERT_GT(level, 1000) << "nothing sounded before the stop";
    EXPECT_LT(peak(recorded, last + 1 - rec.framesIn(1ms), last + 1), level / 4)
        << "the last millisecond before silence is not a fade";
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
