// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a MIDI file's timing, and refusing files that are not whole.
#include "midi_sequence.h"
#include "midi_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

namespace mci32 {
namespace {

using soundgen::kDivision;
using soundgen::midiFile;
using soundgen::MidiTrack;

// MIDI files are built in memory and handed to MidiSequence::read, whose result tests false when a
// file is refused. Files made with MidiTrack serve the timing, truncation and limit tests, while
// fileOf and formatZero wrap raw track bytes where a test needs exact control, as for running
// status or malformed events. eventsOf then flattens a sequence into tuples, so that whole lists
// compare in order. The file built here puts tempo changes in one track and a four-quarter note in
// another, so its timing is right only if tempos apply across tracks.
std::vector<uint8_t> twoTempoFile() {
    MidiTrack conductor;
    conductor.tempo(0, 120);
    conductor.tempo(2 * kDivision, 60);
    MidiTrack band;
    band.note(0, 0, 60, 100, 4 * kDivision);
    return midiFile({conductor, band});
}

TEST(MidiSequence, TimesFollowTheTempoChanges) {
    auto sequence = MidiSequence::read(twoTempoFile());
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->endTick(), 4 * kDivision);
    // Two quarters at 120 a minute, then two at 60.
    EXPECT_DOUBLE_EQ(sequence->tickToMs(kDivision), 500);
    EXPECT_DOUBLE_EQ(sequence->tickToMs(2 * kDivision), 1000);
    EXPECT_DOUBLE_EQ(sequence->tickToMs(4 * kDivision), 3000);
    EXPECT_EQ(sequence->msToTick(0), 0u);
    // At 500 ms a quarter, 750 ms is one and a half quarters.
    EXPECT_EQ(sequence->msToTick(750), 3 * kDivision / 2);
    // The first two quarters take 1000 ms; the other 1000 ms is one quarter at the slower tempo,
    // which makes three.
    EXPECT_EQ(sequence->msToTick(2000), 3 * kDivision);
    EXPECT_EQ(sequence->msToTick(-5), 0u);
    EXPECT_EQ(sequence->msToTick(1e12), 4 * kDivision) << "past the end is the end";
}

TEST(MidiSequence, LongDeltaTimesRoundTrip) {
    // A delta time holds seven bits a byte, so these values sit on both sides of each change in
    // length: 127 fits one byte, 128 needs two, 16384 three and 2097152 four. The note starts at
    // 0, so its note-off carries the duration as its delta.
    for (uint32_t duration : {1u, 127u, 128u, 16383u, 16384u, 2097151u, 2097152u}) {
        MidiTrack track;
        track.note(0, 0, 60, 100, duration);
        auto sequence = MidiSequence::read(midiFile({track}));
        ASSERT_TRUE(sequence) << duration;
        EXPECT_EQ(sequence->endTick(), duration);
    }
}

// Its end, at 33.5 million ticks of 16.8 s each, lies seventeen years in: further than the
// player's 32-bit milliseconds reach.
TEST(MidiSequence, AFileEndingBeyondThirtyTwoBitsOfMillisecondsIsRefused) {
    std::ifstream in(MCI32_FIXTURES "/seventeen_years.mid", std::ios::binary);
    const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(file.size(), 36u);
    EXPECT_FALSE(MidiSequence::read(file));

    // At 125 quarters a minute a tick is a millisecond: the longest a file may last is one
    // millisecond short of 2^31 - 1.
    for (const auto& [end, playable] : {std::pair{2'147'483'646u, true}, {2'147'483'647u, false}}) {
        MidiTrack track;
        track.tempo(0, 125);
        constexpr uint32_t kLongest = (1u << 28) - 1; // the longest delta time
        uint32_t tick = 0;
        for (; end - tick > kLongest; tick += kLongest)
            track.note(tick, 0, 60, 100, kLongest);
        track.note(tick, 0, 60, 100, end - tick);
        const auto sequence = MidiSequence::read(midiFile({track}));
        EXPECT_EQ(sequence.has_value(), playable) << end;
        if (sequence) {
            EXPECT_EQ(sequence->tickToMs(sequence->endTick()), double(end));
        }
    }
}

TEST(MidiSequence, EveryTruncationIsRefused) {
    const auto whole = twoTempoFile();
    // The whole file has to be accepted first, or the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(MidiSequence::read(whole));
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(MidiSequence::read(std::span(whole).first(size))) << size << " bytes";
}

TEST(MidiSequence, MalformedFilesAreRefused) {
    const auto whole = twoTempoFile();
    // Offsets into the 14-byte header and the track chunk after it. Numbers are big-endian, so 9
    // and 11 are the low bytes of the format and track count. The top bit of byte 12 marks a
    // time-code division, and byte 18 is the high byte of the first track's length.
    const struct {
        const char* what;
        size_t at;
        uint8_t value;
    } damages[] = {
        {"not a MIDI header", 0, 'X'},
        {"format 2", 9, 2},
        {"no tracks", 11, 0},
        {"a time-code division", 12, 0xe7},
        {"a track chunk's length past the end", 18, 0x7f},
    };
    for (const auto& damage : damages) {
        auto bytes = whole;
        bytes[damage.at] = damage.value;
        EXPECT_FALSE(MidiSequence::read(bytes)) << damage.what;
    }
}

// A file of these track chunks' events, 480 ticks a quarter.
std::vector<uint8_t> fileOf(uint8_t format, const std::vector<std::vector<uint8_t>>& tracks) {
    // The track count goes into one byte, so this can describe at most 255 tracks.
    std::vector<uint8_t> file{'M',  'T', 'h', 'd', 0, 0, 0, 6, 0, format, 0, uint8_t(tracks.size()),
                              0x01, 0xe0};
    for (const auto& events : tracks) {
        // The length is also a single byte: a track's events must stay under 256 bytes. No end of
        // track is added, so callers supply it or leave it out on purpose.
        file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(events.size())});
        file.insert(file.end(), events.begin(), events.end());
    }
    return file;
}

// A format 0 file, 480 ticks a quarter, of one track holding these events.
std::vector<uint8_t> formatZero(std::vector<uint8_t> events) {
    return fileOf(0, {events});
}

using Event = std::tuple<uint32_t, int, int, int>; // tick, status, data1, data2

std::vector<Event> eventsOf(const MidiSequence& sequence) {
    std::vector<Event> events;
    for (const MidiEvent& e : sequence.events())
        events.emplace_back(e.tick, e.status, e.data1, e.data2);
    return events;
}

TEST(MidiSequence, MalformedEventsAreRefused) {
    // Each case breaks one rule and is otherwise complete. The meta event, for example, claims
    // 0x40 = 64 bytes when only five follow, and the system message has both its data bytes, so
    // its length is not what refuses it.
    const struct {
        const char* what;
        std::vector<uint8_t> events;
    } cases[] = {
        {"no end of track", {0x00, 0x90, 60, 100}},
        {"a delta time of five bytes",
         {0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100, 0x00, 0xff, 0x2f, 0x00}},
        {"running status with no status before", {0x00, 60, 100, 0x00, 0xff, 0x2f, 0x00}},
        {"a meta event longer than its track",
         {0x00, 0xff, 0x01, 0x40, 'a', 0x00, 0xff, 0x2f, 0x00}},
        {"a system message in a track", {0x00, 0xf2, 0x00, 0x00, 0x00, 0xff, 0x2f, 0x00}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(MidiSequence::read(formatZero(c.events))) << c.what;
}

TEST(MidiSequence, RunningStatusSystemExclusiveAndForeignChunksAreRead) {
    auto file = formatZero({
        0x00, 0xf0, 0x03, 0x7e, 0x7f, 0xf7, // system exclusive
        0x00, 0x90, 60,   100,              // note on
        0x60, 64,   100,                    // another, by running status, 96 ticks later
        0x60, 0xc0, 5,                      // program change
        0x00, 0xff, 0x2f, 0x00,             // end of track
    });
    const std::vector<uint8_t> foreign{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xaa, 0xbb};
    // Offset 14 is just past the header, so the unknown chunk comes before the track. The header
    // still counts one track, which means the reader must skip the chunk without counting it.
    file.insert(file.begin() + 14, foreign.begin(), foreign.end());
    auto sequence = MidiSequence::read(file);
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->endTick(), 192u);
    // The system exclusive message is passed over and leaves no event. A program change has one
    // data byte, so its data2 reads as 0.
    EXPECT_EQ(eventsOf(*sequence),
              (std::vector<Event>{{0, 0x90, 60, 100}, {96, 0x90, 64, 100}, {192, 0xc0, 5, 0}}));
}

TEST(MidiSequence, RunningStatusRepeatsMessagesOfOneAndTwoDataBytes) {
    auto sequence = MidiSequence::read(formatZero({
        0x00, 0x91, 60,   100,  // note on
        0x10, 62,   90,         // another
        0x00, 0xc1, 5,          // program change
        0x10, 6,                // another
        0x00, 0xe2, 0x00, 0x40, // pitch bend
        0x05, 0x7f, 0x7f,       // another
        0x00, 0xff, 0x2f, 0x00, // end of track
    }));
    ASSERT_TRUE(sequence);
    // Deltas add up across repeated messages: 0, 16, 16, 32, 32, 37. Taking two data bytes for the
    // repeated program change would swallow the next delta and shift everything after it.
    EXPECT_EQ(eventsOf(*sequence), (std::vector<Event>{{0, 0x91, 60, 100},
                                                       {16, 0x91, 62, 90},
                                                       {16, 0xc1, 5, 0},
                                                       {32, 0xc1, 6, 0},
                                                       {32, 0xe2, 0x00, 0x40},
                                                       {37, 0xe2, 0x7f, 0x7f}}));
}

TEST(MidiSequence, EventsOfAllTracksAreMergedByTickKeepingEachTicksOrder) {
    const std::vector<uint8_t> first{
        0x00, 0xc0, 5,          // program
        0x60, 0x80, 60,   0,    // note off
        0x00, 0x90, 60,   100,  // the same key on, at the same tick
        0x00, 0xff, 0x2f, 0x00, // end
    };
    const std::vector<uint8_t> second{
        0x00, 0x91, 64,   90,   // note on
        0x32, 0xe1, 0,    64,   // pitch bend
        0x2e, 0x81, 64,   0,    // note off
        0x10, 0xff, 0x2f, 0x00, // end
    };
    auto sequence = MidiSequence::read(fileOf(1, {first, second}));
    ASSERT_TRUE(sequence);
    // At tick 96 the first track's two events come before the second's note-off, which gets there
    // by 50 + 46. Swapping the off and on of key 60 would end the new note as it starts.
    EXPECT_EQ(eventsOf(*sequence), (std::vector<Event>{{0, 0xc0, 5, 0},
                                                       {0, 0x91, 64, 90},
                                                       {50, 0xe1, 0, 64},
                                                       {96, 0x80, 60, 0},
                                                       {96, 0x90, 60, 100},
                                                       {96, 0x81, 64, 0}}));
    // The end comes from the latest end of track, 96 + 16 = 112, not from the last event at 96.
    EXPECT_EQ(sequence->endTick(), 112u);
}

// Many events at each tick, so that a sort that does not keep ties in order would show it.
TEST(MidiSequence, ManyEventsAtATickKeepTheirTracksAndOrder) {
    constexpr int kTracks = 3, kKeys = 30;
    constexpr uint32_t kStep = 96;
    std::vector<MidiTrack> tracks(kTracks);
    for (int track = 0; track < kTracks; ++track)
        for (int key = 0; key < kKeys; ++key) {
            // The first notes end on the tick where the second ones start, so tick 96 alone holds
            // 3 x 30 x 2 = 180 events.
            tracks[track].note(0, track, 40 + key, 100, kStep);
            tracks[track].note(kStep, track, 40 + key, 100, kStep);
        }
    auto sequence = MidiSequence::read(midiFile(tracks));
    ASSERT_TRUE(sequence);

    // At each tick, track by track: its note-offs, then its note-ons, by key.
    std::vector<Event> expected;
    for (uint32_t tick : {0u, kStep, 2 * kStep})
        for (int track = 0; track < kTracks; ++track) {
            // Tick 0 has no notes to end, and the last tick, 192, starts none.
            if (tick > 0)
                for (int key = 0; key < kKeys; ++key)
                    expected.emplace_back(tick, 0x80 | track, 40 + key, 0);
            if (tick < 2 * kStep)
                for (int key = 0; key < kKeys; ++key)
                    expected.emplace_back(tick, 0x90 | track, 40 + key, 100);
        }
    EXPECT_EQ(eventsOf(*sequence), expected);
}

TEST(MidiSequence, DataBytesWithTheTopBitSetAreRefused) {
    const struct {
        const char* what;
        std::vector<uint8_t> events;
        size_t at; // the data byte to set 0x80 in
    } cases[] = {
        {"a note's key", {0x00, 0x90, 60, 100}, 2},
        {"a note's velocity", {0x00, 0x90, 60, 100}, 3},
        {"a program", {0x00, 0xc0, 5}, 2},
        {"a repeated note's velocity", {0x00, 0x90, 60, 100, 0x00, 62, 100}, 6},
    };
    for (const auto& c : cases) {
        auto events = c.events;
        // Appended after the case's own bytes, so that the index in "at" still points at the
        // intended byte.
        events.insert(events.end(), {0x00, 0xff, 0x2f, 0x00});
        EXPECT_TRUE(MidiSequence::read(formatZero(events))) << c.what << ", undamaged";
        // With its top bit set the byte is no longer data but has the form of a status: key 60,
        // 0x3c, becomes 0xbc.
        events[c.at] |= 0x80;
        EXPECT_FALSE(MidiSequence::read(formatZero(events))) << c.what;
    }
}

// A file of a few kilobytes can ask for thousands of notes at once, which the synthesizer
// would play in one render while the music's lock is held.
TEST(MidiSequence, EventsAreBoundedPerTickAcrossTracksAndPerFile) {
    const auto chord = [](uint32_t tick, int notes) {
        MidiTrack track;
        // Keys stay within 20 to 119 and channels within 0 to 15, so the data is valid for any
        // count of notes.
        for (int i = 0; i < notes; ++i)
            track.note(tick, i % 16, 20 + i % 100, 90, kDivision);
        return track;
    };
    // Each note is two events, its on at the tick and its off a quarter later.
    const uint32_t half = MidiSequence::kMaxEventsPerTick / 2;
    EXPECT_TRUE(MidiSequence::read(midiFile({chord(0, half), chord(0, half)})))
        << "as many events at one tick as allowed";
    // Neither track exceeds the limit alone, so the count has to be taken over the merged tracks.
    EXPECT_FALSE(MidiSequence::read(midiFile({chord(0, half), chord(0, half + 1)})))
        << "one event more at one tick, over two tracks";
    // The ons fall at 0 and half a quarter, the offs at one and one and a half quarters, so the
    // two chords share no tick.
    EXPECT_TRUE(MidiSequence::read(midiFile({chord(0, half), chord(kDivision / 2, half + 1)})))
        << "the same events, not at one tick";

    MidiTrack many;
    // Ons take the even ticks and offs the odd ones, one event a tick, so only the limit for the
    // whole file can be reached.
    for (uint32_t i = 0; i < MidiSequence::kMaxEvents / 2; ++i)
        many.note(i * 2, 0, 60, 90, 1);
    EXPECT_TRUE(MidiSequence::read(midiFile({many}))) << "as many events as a file may have";
    many.note(MidiSequence::kMaxEvents, 0, 60, 90, 1);
    EXPECT_FALSE(MidiSequence::read(midiFile({many}))) << "more events than a file may have";
}

} // namespace
} // namespace mci32
