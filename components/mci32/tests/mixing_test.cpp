// SPDX-License-Identifier: GPL-3.0-or-later
// The players as the output hears them, in simulated time: what the mixer hands on, buffer
// by buffer, for ends, starts, stops, pauses and the card sound over the music.
#include "mixing_rig.h"
#include "testkit.h"

#include "midi_writer.h"
#include "sequencer_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

using namespace std::chrono_literals;

namespace mci32::testkit {
namespace {

// A constant level on both channels, written or added as the mixer asks.
struct Level final : MusicSource, SoundSource {
    explicit Level(Mixer& mixer, int16_t level) : mixer(mixer), level(level) {}
    void render(int16_t* stereo, int frames) override { std::fill_n(stereo, 2 * frames, level); }
    void mixInto(int16_t* stereo, int frames) override {
        for (int i = 0; i < 2 * frames; ++i)
            stereo[i] = int16_t(std::clamp(stereo[i] + level, -32768, 32767));
    }
    // Whether the mixer's lock was free when the source was asked to report.
    void report() override {
        lockFree = mixer.mutex().try_lock();
        if (lockFree)
            mixer.mutex().unlock();
        ++reports;
    }
    Mixer& mixer;
    int16_t level;
    bool lockFree = false;
    int reports = 0;
};

TEST(Mixer, AddsTheSoundsOverTheMusicAndHasThemReportOutsideItsLock) {
    Mixer mixer(22050);
    Level music(mixer, 1000), loud(mixer, 32000), soft(mixer, 5);
    ASSERT_TRUE(mixer.claimMusic(&music));
    Level other(mixer, 1);
    EXPECT_FALSE(mixer.claimMusic(&other)) << "two musics at once";
    mixer.addSound(&soft);
    std::vector<int16_t> out(64);
    mixer.mix(out.data(), 32);
    EXPECT_EQ(out.front(), 1005);
    mixer.addSound(&loud);
    mixer.mix(out.data(), 32);
    EXPECT_EQ(out.back(), 32767) << "not clipped";
    mixer.removeSound(&loud);
    mixer.releaseMusic(&music);
    mixer.mix(out.data(), 32);
    EXPECT_EQ(out.front(), 5);
    EXPECT_EQ(music.reports, 2);
    EXPECT_EQ(loud.reports, 1);
    EXPECT_EQ(soft.reports, 3);
    EXPECT_TRUE(music.lockFree && loud.lockFree && soft.lockFree)
        << "a source reported with the mix lock held";
}

// Fades handed over one after another, even before the last has played, add up, each from its
// own level down to silence, and play at the start of the next mixes.
TEST(Mixer, FadesPlayAtTheNextMixFallingToSilenceAndAddUp) {
    Mixer mixer(22050);
    Level level(mixer, 10000);
    constexpr int kFade = Mixer::kFadeFrames;
    std::vector<int16_t> out(2 * kFade);
    {
        std::lock_guard lock(mixer.mutex());
        mixer.fadeOut([&](int16_t* stereo, int frames) { level.render(stereo, frames); });
    }
    mixer.mix(out.data(), kFade / 2);
    EXPECT_NEAR(out[0], 10000, 100) << "does not start at the level it fades from";
    EXPECT_EQ(out[0], out[1]) << "the channels differ";
    {
        std::lock_guard lock(mixer.mutex());
        mixer.fadeOut([&](int16_t* stereo, int frames) { level.render(stereo, frames); });
    }
    mixer.mix(out.data(), kFade);
    EXPECT_NEAR(out[0], 10000 + 5000, 150) << "the fades do not add up";
    for (int frame = 1; frame < kFade; ++frame)
        ASSERT_LT(out[size_t(2 * frame)], out[size_t(2 * frame - 2)]) << "rises at " << frame;
    EXPECT_LT(out[size_t(2 * kFade - 2)], 150) << "does not end near silence";
    mixer.mix(out.data(), kFade);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0) << "plays on after its end";
}

class Mixing : public ::testing::Test {
protected:
    std::unique_ptr<Player> music(const std::vector<std::pair<double, double>>& spans) {
        return rig.open("sequencer", fixtures.midi("music.mid", spans));
    }
    std::unique_ptr<Player> card(double toneSeconds, double totalSeconds) {
        return rig.open("WaveAudio", fixtures.wave("card.wav", toneSeconds, totalSeconds));
    }
    static bool atEnd(const Player& player) { return player.position() == player.length(); }

    const std::vector<int16_t>& recorded() const { return rig.recording(); }
    static int64_t frames(std::chrono::milliseconds time) { return MixingRig::frames(time); }

    MixingRig rig;
    Fixtures fixtures;
};

TEST_F(Mixing, TheEndIsReportedAtTheLastNoteAndTheOutputIsHeldUntilItHasRungOut) {
    auto player = music({{0, 0.3}, {0.5, 0.8}});
    EXPECT_FALSE(atEnd(*player)) << "before playing";
    player->play();
    const int64_t start = rig.now();
    EXPECT_EQ(rig.output.holds(), 1);
    rig.mixFor(400ms);
    EXPECT_FALSE(atEnd(*player)) << "while playing";
    ASSERT_TRUE(rig.mixUntil([&] { return atEnd(*player); }, 2s));
    // The last note ends 800 ms after the start; the end goes out with the buffer after it.
    const int64_t reported = rig.now() - start;
    EXPECT_GE(reported, frames(800ms));
    EXPECT_LE(reported, frames(800ms) + 2 * MixingRig::kBufferFrames);

    // Its release still sounds: the output stays held until it has rung out, and only then.
    EXPECT_GT(peak(recorded(), rig.now() - MixingRig::kBufferFrames, rig.now()), 100);
    EXPECT_EQ(rig.output.holds(), 1) << "the output was let go while the last note rang";
    ASSERT_TRUE(rig.mixUntil([&] { return rig.output.holds() == 0; }, 5s)) << "it never rang out";
    const int64_t released = rig.now();
    EXPECT_LE(peak(recorded(), released - MixingRig::kBufferFrames, released),
              SequencerTrack::kInaudible)
        << "let go while still heard";
    rig.mixFor(200ms);
    EXPECT_EQ(peak(recorded(), released, rig.now()), 0) << "something plays after the ring-out";
    EXPECT_TRUE(atEnd(*player)) << "the end does not stay the end";

    player->setFrom(0);
    player->play();
    EXPECT_FALSE(atEnd(*player)) << "played again, it is still at its end";
    EXPECT_EQ(rig.output.holds(), 1);
}

// The music is silent between 0.4 and 0.9 s, so only a start at the beginning sounds at once.
// Whatever sounded before a start fades out over its first frames: they are left out.
TEST_F(Mixing, FromZeroThenPlayStartsAtTheBeginning) {
    auto player = music({{0, 0.4}, {0.9, 1.2}});
    const auto restartAt = [&](const char* when) {
        player->setFrom(0);
        player->play();
        const int64_t mark = rig.now() + Mixer::kFadeFrames;
        rig.mixFor(60ms);
        EXPECT_NE(firstSound(recorded(), mark, mark + frames(50ms)), -1)
            << "no sound right after a play from 0 " << when;
    };
    player->play();
    rig.mixFor(600ms);
    restartAt("while playing");
    rig.mixFor(600ms);
    player->stop();
    restartAt("after a stop in the silence");
    ASSERT_TRUE(rig.mixUntil([&] { return atEnd(*player); }, 2s));
    restartAt("after the end");
}

// Silent between 0.4 and 0.9 s, then a note every 0.1 s: where a play starts shows in what
// sounds. A note that began before that point is not heard, as with any sequencer.
TEST_F(Mixing, PlayStartsAtFromOrWhereAStopLeftTheMusic) {
    auto player = music({{0, 0.4}, {0.9, 1.0}, {1.0, 1.1}, {1.1, 1.2}});
    // A note peaks far above this; what still rings of the notes before a restart stays well
    // below once it has faded.
    constexpr int kNote = 1000;
    const auto soundsAtOnce = [&] {
        const int64_t mark = rig.now();
        rig.mixFor(120ms);
        return firstSound(recorded(), mark, mark + frames(120ms), kNote) != -1;
    };
    player->setFrom(950);
    player->play();
    EXPECT_GE(player->position(), 950);
    EXPECT_TRUE(soundsAtOnce()) << "From 950 did not start in the last notes";
    EXPECT_TRUE(rig.mixUntil([&] { return atEnd(*player); }, 300ms))
        << "From 950 played more than the rest";

    player->setFrom(500);
    player->play();
    const int64_t mark = rig.now() + Mixer::kFadeFrames;
    rig.mixFor(200ms);
    EXPECT_EQ(firstSound(recorded(), mark, mark + frames(190ms), kNote), -1)
        << "From 500 played a note";
    ASSERT_TRUE(rig.mixUntil([&] { return player->position() >= 950; }, 1s));
    player->stop();
    const int32_t stoppedAt = player->position();
    EXPECT_LT(stoppedAt, 1000) << "stopped too late to tell";
    player->play();
    EXPECT_TRUE(soundsAtOnce()) << "a play after a stop did not go on where it stopped";
    EXPECT_GE(player->position(), stoppedAt);
}

TEST_F(Mixing, AStopPartWayRaisesStopCompletedSilencesAndLeavesPositionShortOfLength) {
    auto player = music({{0, 1.5}});
    int stops = 0;
    QObject::connect(player.get(), &Player::stopCompleted, [&] { ++stops; });
    player->play();
    rig.mixFor(400ms);
    player->stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(rig.output.holds(), 0);
    const int64_t stopped = rig.now();
    const int32_t position = player->position();
    EXPECT_FALSE(atEnd(*player));
    EXPECT_GE(position, 350);
    rig.mixFor(200ms);
    EXPECT_EQ(player->position(), position) << "the position moves while stopped";
    EXPECT_EQ(peak(recorded(), stopped + Mixer::kFadeFrames, rig.now()), 0)
        << "the music sounds on after the stop";
    EXPECT_EQ(stops, 1);
}

TEST_F(Mixing, PauseThenPlayResumesWhereItPaused) {
    auto player = music({{0, 2}});
    player->play();
    rig.mixFor(400ms);
    player->pause();
    EXPECT_EQ(player->state(), Player::State::Paused);
    EXPECT_EQ(rig.output.holds(), 0);
    const int32_t paused = player->position();
    rig.mixFor(300ms);
    EXPECT_EQ(player->position(), paused) << "the music goes on while paused";
    player->play();
    EXPECT_EQ(rig.output.holds(), 1);
    rig.mixFor(200ms);
    EXPECT_NEAR(player->position(), paused + 200, 30) << "the pause was not resumed from";
}

// Each of these silences a sound that plays, or starts it over: the sound falls to nothing
// over a few milliseconds instead of stopping between one sample and the next. The music
// starts with 0.3 s of silence, so that what follows a start over is only the fade.
TEST_F(Mixing, WhatIsSilencedFadesOutInsteadOfStoppingDead) {
    using Action = std::function<void(Player&)>;
    const struct {
        const char* what;
        bool music;
        Action action;
    } cases[] = {
        {"Stop on the music", true, [](Player& p) { p.stop(); }},
        {"Pause on the music", true, [](Player& p) { p.pause(); }},
        {"From 0 and Play on the music", true, [](Player& p) { p.setFrom(0), p.play(); }},
        {"Close on the music", true, [](Player& p) { p.close(); }},
        {"Open on the music", true, [](Player& p) { p.open(); }},
        {"Stop on the card sound", false, [](Player& p) { p.stop(); }},
        {"Pause on the card sound", false, [](Player& p) { p.pause(); }},
        {"Close on the card sound", false, [](Player& p) { p.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = c.music ? music({{0.3, 2.0}}) : card(0.5, 0.5);
        player->play();
        rig.mixFor(c.music ? 600ms : 200ms);
        const int64_t at = rig.now();
        const int level = peak(recorded(), at - frames(5ms), at);
        ASSERT_GT(level, 1000) << "nothing sounds to be silenced";
        c.action(*player);
        rig.mixFor(100ms);

        // The step from the last frame before to the first after is one the wave itself makes.
        const auto step = [&](int64_t frame) {
            int largest = 0;
            for (size_t i = 0; i < 2; ++i)
                largest = std::max(largest, std::abs(recorded()[size_t(2 * frame) + i] -
                                                     recorded()[size_t(2 * frame - 2) + i]));
            return largest;
        };
        int wavesOwn = 0;
        for (int64_t frame = at - frames(5ms); frame < at; ++frame)
            wavesOwn = std::max(wavesOwn, step(frame));
        EXPECT_LE(step(at), wavesOwn * 3 / 2) << "cut off at once";
        EXPECT_EQ(peak(recorded(), at + Mixer::kFadeFrames, rig.now()), 0)
            << "does not fall silent";
        int64_t last = at - 1; // the last frame that sounds
        for (int64_t frame = at; frame < at + Mixer::kFadeFrames; ++frame)
            if (peak(recorded(), frame, frame + 1) > 0)
                last = frame;
        EXPECT_LT(peak(recorded(), last + 1 - frames(1ms), last + 1), level / 4)
            << "the last millisecond before silence is not a fade";
        rig.mixFor(50ms); // any ending reported
    }
}

// A pause keeps the sound where it stands: playing on from the middle of a wave rises from
// silence instead of jumping to it.
TEST_F(Mixing, PlayAfterAPauseFadesIn) {
    for (bool onMusic : {true, false}) {
        SCOPED_TRACE(onMusic ? "the music" : "the card sound");
        auto player = onMusic ? music({{0, 2.0}}) : card(0.5, 0.5);
        player->play();
        rig.mixFor(onMusic ? 600ms : 200ms);
        player->pause();
        rig.mixFor(50ms);
        player->play();
        const int64_t at = rig.now();
        rig.mixFor(50ms);
        const int level = peak(recorded(), at + Mixer::kFadeFrames, at + frames(20ms));
        ASSERT_GT(level, 1000) << "nothing sounds after the play";
        EXPECT_LT(peak(recorded(), at, at + 2), level / 10) << "jumps in from silence";
        EXPECT_GT(peak(recorded(), at + Mixer::kFadeFrames / 2, at + Mixer::kFadeFrames), level / 4)
            << "does not rise";
    }
}

TEST_F(Mixing, TheCardSoundAddsToTheMusicWhichGoesOn) {
    auto tune = music({{0, 1.0}});
    auto sound = card(0.2, 0.2);
    tune->play();
    const int64_t start = rig.now();
    rig.mixFor(400ms);
    sound->play();
    const int64_t cardStart = rig.now();
    EXPECT_EQ(rig.output.holds(), 2);
    ASSERT_TRUE(rig.mixUntil([&] { return atEnd(*tune); }, 2s));
    const int64_t end = rig.now();

    const double musicAlone = rms(recorded(), start + frames(100ms), cardStart);
    EXPECT_GT(musicAlone, 300) << "the music is silent";
    EXPECT_GT(rms(recorded(), cardStart + frames(30ms), cardStart + frames(180ms)), musicAlone * 2)
        << "the card sound does not sound over the music";
    EXPECT_GT(rms(recorded(), cardStart + frames(250ms), end - frames(100ms)), 300)
        << "the card sound stopped the music";
    EXPECT_TRUE(atEnd(*sound));
}

// The wave sounds for 40 ms and is then silent: a play that did not start over stays silent.
TEST_F(Mixing, CardSoundsInQuickSuccessionEachStartAtTheBeginning) {
    auto sound = card(0.04, 0.4);
    for (int move = 0; move < 3; ++move) {
        // As the game does it: "Play", then From 0 for the next one.
        sound->play();
        const int64_t mark = rig.now() + Mixer::kFadeFrames;
        sound->setFrom(0);
        rig.mixFor(120ms);
        EXPECT_NE(firstSound(recorded(), mark, mark + frames(30ms)), -1) << "move " << move;
    }
}

double threadCpuMs() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// 199 680 notes on and off, as many as a file may hold, all due within the first buffer: the
// mix of one buffer must leave its callback time to spare, so the card sound never drops out;
// the notes come late instead, and the tune still plays to its end.
TEST_F(Mixing, AFileCrowdedWithEventsCostsLateNotesNotALongMix) {
    soundgen::MidiTrack crowd;
    crowd.tempo(0, 60e6); // a microsecond a quarter
    for (uint32_t tick = 0; tick < 390; ++tick)
        for (int note = 0; note < 256; ++note)
            crowd.note(tick, note % 16, 30 + note / 16, 100, 1);
    auto tune = rig.open("sequencer", fixtures.file("crowd.mid", soundgen::midiFile({crowd})));
    auto sound = card(0.5, 0.5);
    ASSERT_EQ(tune->state(), Player::State::Ready);
    tune->play();
    sound->play();
    double longest = 0;
    for (int buffer = 0; buffer < 1000 && !atEnd(*tune); ++buffer) {
        const double before = threadCpuMs();
        rig.mixFor(1ms); // one buffer
        longest = std::max(longest, threadCpuMs() - before);
    }
    EXPECT_TRUE(atEnd(*tune)) << "the tune never ended";
    // One buffer lasts 23 ms.
    EXPECT_LT(longest, 10) << "ms for one buffer";
}

TEST_F(Mixing, FilesThatReadersOnceLetThroughStayClosed) {
    for (const auto& [type, name] :
         {std::pair{"WaveAudio", "one_byte_of_data.wav"}, {"sequencer", "seventeen_years.mid"}}) {
        auto player = rig.open(type, std::string(MCI32_FIXTURES "/") + name);
        EXPECT_EQ(player->state(), Player::State::Closed) << name;
        EXPECT_EQ(player->length(), 0) << name;
    }
}

} // namespace
} // namespace mci32::testkit
