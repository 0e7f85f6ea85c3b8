// SPDX-License-Identifier: GPL-3.0-or-later
// What a General-MIDI player must get right: pitch, loudness, envelopes, voices.
#include "synth_test_support.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace mci32::synth {
namespace {

using namespace test;

struct PitchCase {
    const char* what;
    // Names the case in the test list, which would otherwise show its bytes.
    friend void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.what; }
    Gens instrumentGens, presetGens;
    int key;
    std::vector<MidiEvent> before; // sent before the note
    double semitones;              // expected, from 441 Hz
    int8_t pitchCorrection = 0;
};

class Pitch : public testing::TestWithParam<PitchCase> {};

// Puts a case's settings into the three places that decide pitch (instrument zone, preset zone and
// sample header), plays one key and measures the tone that comes out.
TEST_P(Pitch, IsWhereTheGeneratorsPutIt) {
    const PitchCase& c = GetParam();
    TestFont font = TestFont::sine(c.instrumentGens);
    // Only the generators are replaced. The zone's link to the instrument stays.
    font.presets[0].zones[0].gens = c.presetGens;
    font.samples[0].pitchCorrection = c.pitchCorrection;
    Player player(font);
    std::vector<MidiEvent> events = c.before;
    events.push_back(noteOn(0, c.key));
    player.play(events);
    player.render(0.05); // past the attack ramp
    double expected = kSineHz * std::exp2(c.semitones / 12);
    // The tolerance of 0.2 % is about 3.5 cents, far finer than the smallest shift tried, 30
    // cents.
    EXPECT_NEAR(frequency(player.render(0.5)), expected, expected * 0.002);
}

// Each expected value can be worked out by hand. Instrument and preset tuning add up: 1 + 2 + 50
// cents = 3.5. Key scaling multiplies the distance from the root: 24 keys at 0 give 0, 12 keys at
// 50 % give 6. A root of 57 puts key 69 twelve semitones up. The full bend is one step short of 2
// semitones, since 16383 is 8191 above the centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pitch,
    testing::Values(
        PitchCase{"original key", {}, {}, 69, {}, 0}, PitchCase{"an octave up", {}, {}, 81, {}, 12},
        PitchCase{"a fifth down", {}, {}, 62, {}, -7},
        PitchCase{"coarse tune", {{51, 3}}, {}, 69, {}, 3},
        PitchCase{"fine tune", {{52, -40}}, {}, 69, {}, -0.4},
        PitchCase{"preset tune adds", {{51, 1}}, {{51, 2}, {52, 50}}, 69, {}, 3.5},
        PitchCase{"no key tracking", {{56, 0}}, {}, 93, {}, 0},
        PitchCase{"half key tracking", {{56, 50}}, {}, 81, {}, 6},
        PitchCase{"overriding root key", {{58, 57}}, {}, 69, {}, 12},
        PitchCase{"pitch correction", {}, {}, 69, {}, 0.3, 30},
        PitchCase{"bend up", {}, {}, 69, {bend(0, 16383)}, 2 * 8191 / 8192.0},
        PitchCase{"bend down", {}, {}, 69, {bend(0, 0)}, -2},
        PitchCase{
            "bend reset with the controllers", {}, {}, 69, {bend(0, 0), control(0, 121, 0)}, 0}),
    test::NameFromWhat());

// Steady loudness of a held note after these events, on the left side.
double heldLevel(const TestFont& font, std::vector<MidiEvent> before, int velocity = 100) {
    // A new player for each measurement, so that controllers of one do not carry over to the next.
    Player player(font);
    // The note goes last, so that volume and expression are already set when it starts.
    before.push_back(noteOn(0, 69, velocity));
    player.play(before);
    player.render(0.05);
    return rms(player.render(0.3));
}

TEST(Loudness, VelocityVolumeAndExpressionFollowTheSquareLaw) {
    TestFont font = TestFont::sine();
    // The reference: velocity, volume and expression all at their highest. What follows lowers one
    // of them at a time.
    double full = heldLevel(font, {control(0, 7, 127)}, 127);
    // A reference near zero would make the ratios below meaningless.
    ASSERT_GT(full, 1000);
    // The amplitude goes with the square of value / 127, which turns the usual 20 * log10 into 40
    // * log10.
    double squareOfHalf = 40 * std::log10(64 / 127.0); // about -11.9 dB
    EXPECT_NEAR(decibels(heldLevel(font, {control(0, 7, 127)}, 64) / full), squareOfHalf, 0.2);
    EXPECT_NEAR(decibels(heldLevel(font, {control(0, 7, 64)}, 127) / full), squareOfHalf, 0.2);
    EXPECT_NEAR(decibels(heldLevel(font, {control(0, 7, 127), control(0, 11, 64)}, 127) / full),
                squareOfHalf, 0.2);
    // Power-on volume is 100; volume 0 is silence.
    EXPECT_NEAR(decibels(heldLevel(font, {}, 127) / full), 40 * std::log10(100 / 127.0), 0.2);
    EXPECT_LT(heldLevel(font, {control(0, 7, 0)}, 127), 2);
}

TEST(Loudness, AttenuationOfBothLevelsAdds) {
    double plain = heldLevel(TestFont::sine(), {});
    TestFont attenuated = TestFont::sine({{48, 100}});
    // The preset's generator adds to the instrument's instead of replacing it.
    attenuated.presets[0].zones[0].gens = {{48, 50}};
    // 150 cB at the 0.4 weight of the attenuation generator: 6 dB.
    EXPECT_NEAR(decibels(heldLevel(attenuated, {}) / plain), -6, 0.2);
}

TEST(Loudness, PanSplitsBetweenTheSides) {
    struct Case {
        Gens gens;
        int cc10;
        double leftOverRightDb; // 0: centre; large: one side only
    };
    // The last case shows the law between the extremes. Pan runs from -500 to 500, so -250 is a
    // quarter of the way from the left. On a quarter circle that is pi / 8, and left over right is
    // cos / sin of it, the same as tan(3 * pi / 8) = 2.41, or 7.7 dB.
    for (const Case& c : {Case{{}, 64, 0}, Case{{}, 0, 99}, Case{{{17, 500}}, 64, -99},
                          Case{{{17, -250}}, 64, 20 * std::log10(std::tan(3 * M_PI / 8))}}) {
        Player player(TestFont::sine(c.gens));
        player.play({control(0, 10, c.cc10), noteOn(0, 69)});
        player.render(0.05);
        std::vector<int16_t> out = player.render(0.2);
        double left = rms(out, 0), right = rms(out, 1);
        // 99 only marks a case that is heard on one side. No ratio is measured there, as the quiet
        // side may be zero; which side it is does not matter to the check.
        if (std::abs(c.leftOverRightDb) == 99)
            EXPECT_LT(std::min(left, right) / std::max(left, right), 0.01) << c.cc10;
        else
            EXPECT_NEAR(decibels(left / right), c.leftOverRightDb, 0.2) << c.cc10;
    }
}

TEST(Output, SaturatesInsteadOfWrapping) {
    for (int16_t level : {int16_t(32767), int16_t(-32768)}) {
        TestFont font = TestFont::sine();
        // A constant level in place of the sine: however fast a key steps through it, each voice
        // gives the same sign and the sum cannot cancel.
        font.samples[0].points.assign(font.samples[0].points.size(), level);
        Player player(font);
        std::vector<MidiEvent> chord;
        // Sixteen voices at full velocity add up to far more than 16 bits hold. A sum that wrapped
        // would show values other than the limit.
        for (int key = 60; key < 76; ++key)
            chord.push_back(noteOn(0, key, 127));
        player.play(chord);
        player.render(0.05);
        std::vector<int16_t> out = player.render(0.1);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](int16_t s) {
            return s == (level > 0 ? 32767 : -32768);
        })) << level;
    }
}

TEST(Output, OverwritesTheBufferAndIsSilentWithoutNotes) {
    Player player(TestFont::sine());
    // A value other than zero in advance, so that only a buffer written in full passes.
    std::vector<int16_t> out(2000, 1234);
    player.synth.render(out.data(), 1000);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 2000);
}

// A note's life: how long it sounds under each envelope and loop mode, with the key held for
// `held` seconds (or the pedal holding it).
struct LifeCase {
    const char* what;
    // Names the case in the test list, which would otherwise show its bytes.
    friend void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.what; }
    Gens gens;
    double held;
    bool pedal;
    double endsAfter; // seconds from the note on, within 30 ms; 0: still sounding at 2 s
};

class NoteLife : public testing::TestWithParam<LifeCase> {};

TEST_P(NoteLife, EndsWhenItShould) {
    const LifeCase& c = GetParam();
    Player player(TestFont::sine(c.gens));
    // The pedal is set before the note, so it is already down when the key is let go.
    player.play({control(0, 64, c.pedal ? 127 : 0), noteOn(0, 69)});
    // Seconds rendered since the note began; only runTo() moves it on.
    double at = 0;
    // Renders on to `seconds`, letting the key go on the way at `held`.
    auto runTo = [&](double seconds) {
        std::vector<int16_t> out;
        // True for one call at most, since `at` reaches c.held inside. The render is split there
        // so that the note off falls at its exact time, and both parts are returned as one.
        if (at < c.held && seconds >= c.held) {
            out = player.render(c.held - at);
            player.synth.handle(noteOff(0, 69));
            at = c.held;
        }
        std::vector<int16_t> rest = player.render(seconds - at);
        out.insert(out.end(), rest.begin(), rest.end());
        at = seconds;
        return out;
    };
    // The pedal case: the key goes up at 0.2 s but the voice must still be there at 2 s. Lifting
    // the pedal then starts the release of 0.1 s, which is over well before 2.5 s.
    if (c.endsAfter == 0) {
        runTo(2);
        EXPECT_EQ(player.synth.sounding(), 1);
        player.synth.handle(control(0, 64, 0));
        runTo(2.5);
        EXPECT_EQ(player.synth.sounding(), 0) << "the pedal let go";
        return;
    }
    // A note that ends within the tolerance of its start has no earlier moment to look at, and the
    // time to render would be negative.
    if (c.endsAfter > 0.03) {
        runTo(c.endsAfter - 0.03);
        EXPECT_EQ(player.synth.sounding(), 1) << "too early";
    }
    runTo(c.endsAfter + 0.03);
    EXPECT_EQ(player.synth.sounding(), 0) << "too late";
    // The 70 ms that follow must be exact zeros, not merely quiet.
    std::vector<int16_t> after = runTo(c.endsAfter + 0.1);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), long(after.size()));
}

// The sine sample has 4000 points at 44100 Hz: 90.7 ms once through; its loop is points
// 1000 to 3000.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteLife,
    testing::Values(LifeCase{"release", {{38, timecents(0.2)}}, 0.3, false, 0.5},
                    LifeCase{"release in the attack",
                             {{34, timecents(1)}, {38, timecents(0.2)}},
                             0.1,
                             false,
                             // from -20 dB (a tenth of the way up) the 96 dB fall takes 0.2 * 76/96
                             0.1 + 0.2 * 76 / 96},
                    LifeCase{"note off in the delay", {{33, timecents(0.5)}}, 0.2, false, 0.2},
                    LifeCase{
                        "decay to silence", {{36, timecents(0.4)}, {37, 1000}}, 1.5, false, 0.4},
                    LifeCase{"key scaled decay",
                             {{36, timecents(0.4)}, {37, 1000}, {40, 100}},
                             1.5,
                             false,
                             // key 69 is 9 keys above 60: 900 timecents shorter
                             0.4 * std::exp2(-900 / 1200.0)},
                    LifeCase{"unlooped sample ends", {{54, 0}}, 1, false, 0.0907},
                    LifeCase{"sustain pedal holds", {{38, timecents(0.1)}}, 0.2, true, 0}),
    test::NameFromWhat());

// Hold for 0.2 s, decay for 0.1 s, then sustain at 60 centibels down, which is 6 dB.
TEST(Envelope, DecaysToTheSustainLevel) {
    Player player(TestFont::sine({{35, timecents(0.2)}, {36, timecents(0.1)}, {37, 60}}));
    player.play({noteOn(0, 69)});
    std::vector<int16_t> out = player.render(0.8);
    // Both windows keep clear of the changes: this one ends before the hold does at 0.2 s, and the
    // next begins after the decay, which is over by 0.3 s at the latest.
    double hold = rms(out, 0, size_t(0.05 * test::kRate), size_t(0.18 * test::kRate));
    double sustain = rms(out, 0, size_t(0.5 * test::kRate), size_t(0.8 * test::kRate));
    EXPECT_NEAR(decibels(sustain / hold), -6, 0.2);
}

TEST(Envelope, AttackRisesLinearly) {
    Player player(TestFont::sine({{34, timecents(0.4)}}));
    player.play({noteOn(0, 69)});
    std::vector<int16_t> out = player.render(0.6);
    // A window of 40 ms spans about 17 periods of the tone, enough for a steady reading. Being
    // centred on t, it averages the ramp to nearly its value there.
    auto around = [&](double t) {
        return rms(out, 0, size_t((t - 0.02) * test::kRate), size_t((t + 0.02) * test::kRate));
    };
    // Taken after the attack of 0.4 s is over. At 0.1 s the ramp should have reached 0.1 / 0.4 = a
    // quarter of this, at 0.2 s half.
    double full = around(0.5);
    EXPECT_NEAR(around(0.1) / full, 0.25, 0.02);
    EXPECT_NEAR(around(0.2) / full, 0.5, 0.02);
}

// The loop's end point stands for its first: a sine whose loop starts at a crest and whose
// point at the loop end is a trough, played at a pitch that falls between the points, is a
// pure sine only if the last interval leads back to the crest.
TEST(Voices, TheLoopWrapsToItsFirstPoint) {
    TestFont font = TestFont::sine();
    TestFont::Sample& sample = font.samples[0];
    sample.loopStart = 1025;
    sample.loopEnd = 3025;
    ASSERT_EQ(sample.points[sample.loopStart], 16000);
    sample.points[sample.loopEnd] = -16000;
    Player player(font);
    player.play({noteOn(0, 70)});
    player.render(0.2); // into the loop, which starts 23 ms in
    test::Tone tone = test::fitTone(player.render(0.5), kSineHz * std::exp2(1 / 12.0));
    EXPECT_GT(tone.amplitude, 1000);
    EXPECT_LT(tone.residualDb, -60);
}

TEST(Voices, LoopUntilReleasePlaysToTheSampleEnd) {
    // Loop mode 3 leaves the loop when the key goes up. The release is set to 4 s, so if the voice
    // is gone after 80 ms it was the end of the sample that stopped it and not the envelope.
    Player player(TestFont::sine({{54, 3}, {38, timecents(4)}}));
    player.play({noteOn(0, 69)});
    player.render(0.3);
    player.synth.handle(noteOff(0, 69));
    // At most one more pass of the loop (45 ms) and the sample's tail (23 ms).
    player.render(0.08);
    EXPECT_EQ(player.synth.sounding(), 0);
}

// Two keys of a kit sharing exclusive class 1 (a hi-hat's open and closed sounds), and a
// third outside it.
TestFont kit(int16_t exclusiveClass) {
    TestFont font = TestFont::sine();
    // Each range covers one key, which stands in both bytes: 42 | 42 << 8 is 0x2a2a. All zones
    // loop, so no voice ends by itself and spoils the count.
    font.instruments[0].zones = {{{{43, int16_t(42 | 42 << 8)}, {57, exclusiveClass}, {54, 1}}, 0},
                                 {{{43, int16_t(46 | 46 << 8)}, {57, exclusiveClass}, {54, 1}}, 0},
                                 {{{43, int16_t(36 | 36 << 8)}, {54, 1}}, 0}};
    // Bank 128 is where notes on channel 9 find their kit.
    font.presets[0].bank = 128;
    return font;
}

TEST(Voices, ExclusiveClassCutsTheOtherKey) {
    // Class 0 means no class, so the same keys must then leave each other alone.
    for (int16_t exclusiveClass : {0, 1}) {
        Player player(kit(exclusiveClass));
        player.play({noteOn(9, 36), noteOn(9, 46)});
        player.render(0.1);
        ASSERT_EQ(player.synth.sounding(), 2);
        player.synth.handle(noteOn(9, 42));
        player.render(0.01);
        // With class 1, key 42 silences 46 and leaves 36: two voices. With class 0 all three go
        // on.
        EXPECT_EQ(player.synth.sounding(), exclusiveClass ? 2 : 3) << exclusiveClass;
    }
}

// Programs 0 and 1 (an octave apart) in bank 0, program 1 in bank 1 (a fifth up) and a kit
// at 128 (an octave down), each with a sample of its own.
TestFont programs() {
    TestFont font = TestFont::sine();
    struct Added {
        uint16_t bank, program;
        int16_t coarse;
    };
    for (Added added : {Added{0, 1, 12}, Added{1, 1, 7}, Added{128, 0, -12}}) {
        // Taken before anything is added. Samples and instruments both start with one entry and
        // grow by one in each round, so this single index serves for the new sample and the new
        // instrument.
        uint16_t index = uint16_t(font.samples.size());
        font.samples.push_back(font.samples[0]);
        font.instruments.push_back({{{{{51, added.coarse}, {54, 1}}, index}}});
        // The preset's one zone has no generators of its own. It only links to the instrument just
        // added.
        font.presets.push_back({added.bank, added.program, {{{}, index}}});
    }
    return font;
}

TEST(Programs, AProgramNotPreparedIsSilent) {
    Player player(programs());
    // These events contain no program change, so only program 0 is prepared.
    player.play({noteOn(0, 69)});
    player.render(0.05);
    player.synth.handle(noteOff(0, 69));
    player.render(0.05);
    // The first voice has to be gone, or the counts below would include it.
    ASSERT_EQ(player.synth.sounding(), 0);
    // Another key than the one prepared still sounds, because it belongs to the same program.
    player.synth.handle(noteOn(0, 70));
    player.synth.handle(program(0, 1));
    player.synth.handle(noteOn(0, 70));
    EXPECT_EQ(player.synth.sounding(), 1) << "only the note of program 0";
    player.synth.handle(program(0, 7)); // not in the font at all
    player.synth.handle(noteOn(0, 71));
    EXPECT_EQ(player.synth.sounding(), 1);
}

// The four presets sound at different pitches (0, 12, 7 and -12 semitones), so the measured
// frequency tells which one was chosen.
TEST(Programs, SelectedByProgramBankAndChannel) {
    struct Case {
        std::vector<MidiEvent> events;
        double semitones;
    };
    for (const Case& c : {Case{{noteOn(0, 69)}, 0}, Case{{program(0, 1), noteOn(0, 69)}, 12},
                          Case{{program(3, 1), noteOn(3, 69)}, 12}, Case{{noteOn(9, 69)}, -12},
                          Case{{control(0, 0, 1), program(0, 1), noteOn(0, 69)}, 7},
                          // a bank the font lacks plays the General-MIDI bank
                          Case{{control(0, 0, 5), program(0, 1), noteOn(0, 69)}, 12},
                          // channel 10 keeps to the kit's bank whatever bank it selects
                          Case{{control(9, 0, 5), program(9, 0), noteOn(9, 69)}, -12}}) {
        Player player(programs());
        player.play(c.events);
        player.render(0.05);
        double expected = kSineHz * std::exp2(c.semitones / 12);
        EXPECT_NEAR(frequency(player.render(0.3)), expected, expected * 0.002) << c.semitones;
    }
}

TEST(Voices, AtMostSixtyFourAndAReleasingOneGivesWay) {
    // The long release keeps a voice counted for seconds after its key went up.
    Player player(TestFont::sine({{38, timecents(5)}}));
    // The releasing voice is louder than any held one, and still gives way.
    player.play({noteOn(1, 60, 127)});
    player.render(0.05);
    player.synth.handle(noteOff(1, 60));
    std::vector<MidiEvent> held;
    // 63 held notes and the releasing one fill all 64 voices.
    for (int key = 0; key < 63; ++key)
        held.push_back(noteOn(0, key, 40));
    player.play(held);
    player.render(0.05);
    ASSERT_EQ(player.synth.sounding(), 64);
    player.synth.handle(noteOn(2, 64));
    // The count alone does not tell which voice gave way; the next step does.
    EXPECT_EQ(player.synth.sounding(), 64);
    // This removes the notes of channel 0. If the releasing voice on channel 1 gave way, only the
    // new note is left. If a held note had been taken instead, the releasing voice would still be
    // there and the count would be 2.
    player.synth.handle(control(0, 120, 0));
    player.render(0.01);
    EXPECT_EQ(player.synth.sounding(), 1) << "the new note on channel 3 alone";
    // More notes than there are voices, all held: the limit must hold even with no releasing voice
    // to take.
    for (int key = 0; key < 100; ++key)
        player.synth.handle(noteOn(0, key));
    EXPECT_EQ(player.synth.sounding(), 64);
}

TEST(Voices, AllSoundOffAndAllNotesOff) {
    Player player(TestFont::sine({{38, timecents(0.2)}}));
    // Two notes on channel 0 and one on channel 1, to show that the controllers below stay within
    // their channel.
    player.play({noteOn(0, 60), noteOn(0, 64), noteOn(1, 67)});
    player.render(0.05);
    player.synth.handle(control(0, 123, 0)); // released: they fade
    player.render(0.05);
    // 50 ms into a release of 0.2 s the two notes are still fading and still count.
    EXPECT_EQ(player.synth.sounding(), 3);
    player.render(0.2);
    EXPECT_EQ(player.synth.sounding(), 1);
    player.synth.handle(noteOn(0, 60));
    player.synth.handle(control(0, 120, 0)); // cut at once, channel 0 only
    // No render comes between, so the voice must be gone as soon as the event is handled.
    EXPECT_EQ(player.synth.sounding(), 1);
    // Unlike the controller, this reaches every channel: the note on channel 1 goes too.
    player.synth.allSoundsOff();
    EXPECT_EQ(player.synth.sounding(), 0);
    std::vector<int16_t> out = player.render(0.05);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), long(out.size()));
}

TEST(Voices, ResetStartsAfresh) {
    Player player(programs());
    // The level of a new player with no controllers sent, to compare with after the reset.
    double fresh = heldLevel(programs(), {});
    // The events played next select program 1 before their note, so they would prepare just that
    // one. Program 0 is prepared here for the note after the reset, which relies on the second
    // prepare() keeping what the first one loaded.
    ASSERT_TRUE(player.synth.prepare(std::vector{noteOn(0, 69)}));
    player.play({control(0, 7, 10), program(0, 1), noteOn(0, 69)});
    player.synth.handle(control(0, 64, 127));
    player.synth.reset();
    EXPECT_EQ(player.synth.sounding(), 0);
    player.synth.handle(noteOn(0, 69));
    player.render(0.05);
    std::vector<int16_t> out = player.render(0.3);
    EXPECT_NEAR(frequency(out), kSineHz, kSineHz * 0.002) << "program 0 again";
    EXPECT_NEAR(decibels(rms(out) / fresh), 0, 0.1) << "volume as at power-on";
    player.synth.handle(noteOff(0, 69));
    player.render(0.1);
    // A pedal still down from before the reset would have held this note.
    EXPECT_EQ(player.synth.sounding(), 0) << "the pedal is up";
}

} // namespace
} // namespace mci32::synth
