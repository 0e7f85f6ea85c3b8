// SPDX-License-Identifier: GPL-3.0-or-later
// The player's clock: which events fall due on which output frame, across blocks of any size.
#include "midi_player.h"
#include "midi_writer.h"
#include "sounds.h"

#include <gtest/gtest.h>

#include <tuple>

namespace mci32 {
namespace {

using soundgen::kDivision;
using soundgen::midiFile;
using soundgen::MidiTrack;

constexpr int kRate = 44100;
constexpr uint32_t kTempoChange = 5 * kDivision;

// Notes at ticks whose frames are awkward (ticks 16 and 2000 fall exactly on frames 735 and
// 91 875, which floating point misses for the latter), around a tempo change from 120
// quarters a minute to 100.
std::vector<uint8_t> tempoChangeFile() {
    MidiTrack conductor;
    conductor.tempo(0, 120);
    conductor.tempo(kTempoChange, 100);
    MidiTrack band;
    band.program(0, 0, 5);
    band.controller(0, 0, 7, 100);
    band.note(0, 0, 60, 100, 16);
    band.note(1, 1, 62, 90, 478);
    band.note(kDivision, 0, 64, 90, kDivision);
    band.controller(700, 0, 10, 30);
    band.note(2000, 0, 66, 90, kTempoChange - 2000);
    band.note(kTempoChange + 1, 1, 65, 90, 539);
    band.note(3000, 0, 67, 80, 1234);
    return midiFile({conductor, band});
}

// The frame a tick of that file falls due, worked out in whole numbers: 500 000 then
// 600 000 microseconds a quarter.
int64_t frameOfTempoChangeFile(uint32_t tick) {
    const uint64_t scaledMicroseconds =
        tick <= kTempoChange
            ? uint64_t(tick) * 500'000
            : uint64_t(kTempoChange) * 500'000 + uint64_t(tick - kTempoChange) * 600'000;
    return int64_t(scaledMicroseconds * kRate / (uint64_t(kDivision) * 1'000'000));
}

using Delivery = std::tuple<uint32_t, int, int, int, int64_t>; // the event, and its frame

// Drives a player, keeping the frame position from what it renders.
struct Listener {
    explicit Listener(MidiPlayer& player) : player(player) {}

    MidiPlayer& player;
    int64_t position = 0;
    std::vector<Delivery> delivered;

    void deliver(const MidiEvent& e) {
        delivered.emplace_back(e.tick, e.status, e.data1, e.data2, position);
    }
    void play(int frames) {
        const int64_t before = position;
        player.play(
            frames, [&](const MidiEvent& e) { deliver(e); },
            [&](int count) {
                EXPECT_GT(count, 0);
                position += count;
            });
        ASSERT_EQ(position - before, frames) << "the rendered counts add up to the block";
    }
};

std::vector<Delivery> expectedDeliveries(const MidiSequence& sequence) {
    std::vector<Delivery> expected;
    for (const MidiEvent& e : sequence.events())
        expected.emplace_back(e.tick, e.status, e.data1, e.data2, frameOfTempoChangeFile(e.tick));
    return expected;
}

TEST(MidiPlayer, EachEventLandsOnItsFrameWhateverTheBlocks) {
    const auto sequence = MidiSequence::read(tempoChangeFile());
    ASSERT_TRUE(sequence);
    ASSERT_EQ(sequence->endTick(), 4234u);
    const int64_t total = frameOfTempoChangeFile(sequence->endTick()) + 100;
    const std::vector<int> blockPatterns[] = {{1}, {64}, {512}, {7, 300, 1, 129, 1000}, {1 << 20}};
    for (const auto& blocks : blockPatterns) {
        SCOPED_TRACE(testing::Message() << "blocks of " << blocks[0] << " first");
        MidiPlayer player(*sequence, kRate);
        Listener listener(player);
        for (size_t i = 0; listener.position < total; ++i)
            listener.play(
                int(std::min<int64_t>(blocks[i % blocks.size()], total - listener.position)));
        EXPECT_EQ(listener.delivered, expectedDeliveries(*sequence));
        EXPECT_TRUE(player.ended());
    }
}

TEST(MidiPlayer, EndsOnTheFrameOfTheEndTickAndTellsTheTickOfEachFrame) {
    const auto sequence = MidiSequence::read(tempoChangeFile());
    ASSERT_TRUE(sequence);
    const uint32_t end = sequence->endTick();
    const int64_t endFrame = frameOfTempoChangeFile(end);
    MidiPlayer player(*sequence, kRate);
    Listener listener(player);
    uint32_t lastPlayedTick = 0; // the last tick whose frame lies before the position
    while (listener.position <= endFrame + 10) {
        ASSERT_EQ(player.tick(), lastPlayedTick) << "at frame " << listener.position;
        ASSERT_EQ(player.ended(), listener.position > endFrame) << "at frame " << listener.position;
        ASSERT_EQ(player.ended(), player.tick() >= end) << "at frame " << listener.position;
        listener.play(1);
        while (lastPlayedTick < end &&
               frameOfTempoChangeFile(lastPlayedTick + 1) < listener.position)
            ++lastPlayedTick;
    }
    EXPECT_EQ(listener.delivered.size(), sequence->events().size())
        << "every event, the last at the end tick, was delivered by the end";

    // Starting over plays it all again from frame 0.
    player.seek(0);
    EXPECT_FALSE(player.ended());
    EXPECT_EQ(player.tick(), 0u);
    listener.delivered.clear();
    listener.position = 0;
    listener.play(int(endFrame) + 1);
    EXPECT_EQ(listener.delivered, expectedDeliveries(*sequence));
    EXPECT_TRUE(player.ended());
}

// One track at 120 quarters a minute, 480 ticks a quarter: a tick is 735/16 frames.
int64_t frameAt120(uint32_t tick) {
    return int64_t(tick) * 735 / 16;
}

std::vector<uint8_t> channelStateFile() {
    std::vector<uint8_t> events{
        0x00, 0xc0, 5,         // program
        0x00, 0xb0, 7,    100, // controller
        0x00, 0x90, 60,   100, // note on
        0x64, 0xa0, 60,   30,  // key pressure: a note's, not the channel's
        0x00, 0xe0, 0,    80,  // pitch bend
        0x00, 0xd0, 32,        // channel pressure
        0x00, 0x80, 60,   0,   // note off
        0x64, 0xc1, 7,         // program
        0x00, 0x91, 64,   100, // note on
        0x64, 0x81, 64,   0,   // note off
        0x00, 0xff, 0x2f, 0x00,
    };
    std::vector<uint8_t> file{'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
                              1,   0x01, 0xe0, 'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(events.size())};
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

TEST(MidiPlayer, SeekPassesTheChannelStateBeforeItButNoNote) {
    const auto sequence = MidiSequence::read(channelStateFile());
    ASSERT_TRUE(sequence);
    using Event = std::tuple<uint32_t, int, int, int>;
    const std::vector<Event> stateAtZero{{0, 0xc0, 5, 0}, {0, 0xb0, 7, 100}};
    std::vector<Event> stateAtHundred = stateAtZero;
    stateAtHundred.insert(stateAtHundred.end(), {{100, 0xe0, 0, 80}, {100, 0xd0, 32, 0}});
    std::vector<Event> stateAtTwoHundred = stateAtHundred;
    stateAtTwoHundred.emplace_back(200, 0xc1, 7, 0);
    const struct {
        uint32_t tick;
        std::vector<Event> passed;
        size_t firstPlayed; // the index of the event played next
    } cases[] = {
        {0, {}, 0},
        {1, stateAtZero, 3},
        {100, stateAtZero, 3},
        {150, stateAtHundred, 7},
        {200, stateAtHundred, 7},
        {300, stateAtTwoHundred, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seek to " << c.tick);
        MidiPlayer player(*sequence, kRate);
        Listener listener(player);
        listener.play(20'000); // played to its end, which the seek must forget
        player.seek(c.tick);
        EXPECT_FALSE(player.ended());

        // The state comes first, at the sought tick's frame, which is the position: what
        // follows lands on its own frames.
        const int64_t start = frameAt120(c.tick);
        std::vector<Delivery> expected;
        for (const auto& [tick, status, data1, data2] : c.passed)
            expected.emplace_back(tick, status, data1, data2, start);
        for (const MidiEvent& e : sequence->events().subspan(c.firstPlayed))
            expected.emplace_back(e.tick, e.status, e.data1, e.data2, frameAt120(e.tick));
        listener.delivered.clear();
        listener.position = start;
        listener.play(20'000);
        EXPECT_EQ(listener.delivered, expected);
        EXPECT_TRUE(player.ended());
    }
}

// Far more events due at once than one play delivers: each call delivers its share, in order,
// and the rest come late in the next calls, none lost; the end waits for the last of them.
// A seek past such a crowd replays its channel state in shares too.
TEST(MidiPlayer, ACrowdOfEventsIsDeliveredInSharesAcrossPlays) {
    constexpr int kShare = MidiPlayer::kMaxEventsPerPlay;
    MidiTrack crowd;
    for (uint32_t tick = 0; tick < 10; ++tick)
        for (int i = 0; i < 500; ++i)
            crowd.controller(tick, i % 16, 7, i % 128);
    crowd.note(10, 0, 60, 100, 1);
    const auto sequence = MidiSequence::read(midiFile({crowd}));
    ASSERT_TRUE(sequence);
    const size_t events = sequence->events().size();
    ASSERT_EQ(events, 5002u);

    for (uint32_t seekTo : {0u, 11u}) {
        SCOPED_TRACE(testing::Message() << "from tick " << seekTo);
        MidiPlayer player(*sequence, kRate);
        player.seek(seekTo);
        Listener listener(player);
        listener.position = frameAt120(seekTo);
        std::vector<size_t> perPlay;
        while (listener.delivered.size() < (seekTo == 0 ? events : 5000)) {
            const size_t before = listener.delivered.size();
            listener.play(1024);
            perPlay.push_back(listener.delivered.size() - before);
            ASSERT_LE(perPlay.back(), size_t(kShare));
            ASSERT_LT(perPlay.size(), 20u) << "the events never all came";
            if (seekTo == 0 && listener.delivered.size() < events) {
                EXPECT_FALSE(player.ended());
            }
        }
        EXPECT_EQ(perPlay.front(), size_t(kShare)) << "the first play did not deliver its share";
        for (size_t i = 0; i < 5000; ++i)
            EXPECT_EQ(std::get<3>(listener.delivered[i]), sequence->events()[i].data2) << i;
        listener.play(1024);
        EXPECT_TRUE(player.ended());
    }
}

// The background music, about ninety seconds of many notes and three tempi, played as the
// audio thread plays it: no frame is lost or gained over its whole length.
TEST(MidiPlayer, ALongTuneEndsOnTheFrameItsLengthSays) {
    const auto sequence = MidiSequence::read(soundgen::backgroundMusic());
    ASSERT_TRUE(sequence);
    const double lengthFrames = sequence->tickToMs(sequence->endTick()) * kRate / 1000;
    ASSERT_GT(lengthFrames, 60.0 * kRate);
    MidiPlayer player(*sequence, kRate);
    Listener listener(player);
    constexpr int kBlock = 1024;
    while (listener.position + kBlock <= int64_t(lengthFrames)) {
        listener.play(kBlock);
        ASSERT_FALSE(player.ended()) << "at frame " << listener.position;
    }
    // Frame by frame up to the end: the frame of its time, rounded down, ends it.
    while (!player.ended() && listener.position < lengthFrames + kBlock)
        listener.play(1);
    const int64_t endFrame = listener.position - 1;
    EXPECT_TRUE(endFrame <= lengthFrames + 1e-6 && lengthFrames < endFrame + 1)
        << "ended after frame " << endFrame << ", the end due at " << lengthFrames;
    EXPECT_EQ(player.tick(), sequence->endTick());

    ASSERT_EQ(listener.delivered.size(), sequence->events().size());
    for (const auto& [tick, status, data1, data2, frame] : listener.delivered) {
        const double due = sequence->tickToMs(tick) * kRate / 1000;
        ASSERT_TRUE(frame <= due + 1e-6 && due < frame + 1)
            << "tick " << tick << " on frame " << frame << ", due at " << due;
    }
}

} // namespace
} // namespace mci32
