// SPDX-License-Identifier: GPL-3.0-or-later
// What shapes a note while it sounds: the low-pass filter with its resonance, the velocity's
// pull on the cutoff, the modulation envelope on the cutoff and the pitch, the vibrato.
#include "synth_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace mci32::synth {
namespace {

using namespace test;

// SoundFont 2 generators, by number.
constexpr uint16_t kVibratoToPitch = 6, kModulationToPitch = 7, kCutoff = 8, kResonance = 9,
                   kModulationToCutoff = 11, kVibratoDelay = 23, kVibratoFrequency = 24,
                   kModulationDelay = 25, kModulationAttack = 26, kModulationHold = 27,
                   kModulationDecay = 28, kModulationSustain = 29, kModulationRelease = 30,
                   kVolumeRelease = 38;

// Absolute cents for a frequency, as the cutoff and the LFOs' frequencies are given.
int16_t absoluteCents(double hertz) {
    return int16_t(std::lround(1200 * std::log2(hertz / 8.176)));
}
double hertzOf(double absoluteCents) {
    return 8.176 * std::exp2(absoluteCents / 1200);
}
double centsBetween(double hertz, double reference) {
    return 1200 * std::log2(hertz / reference);
}
// The default modulator from velocity to cutoff: two octaves down at velocity 0.
double velocityCents(int velocity) {
    return -2400 * (1 - velocity / 128.0);
}

// A two-pole low-pass without resonance (Butterworth) at this ratio of frequency to cutoff.
double butterworthDb(double ratio) {
    return -10 * std::log10(1 + std::pow(ratio, 4));
}

// The frequency the sine plays at this key.
double hertzOfKey(int key) {
    return kSineHz * std::exp2((key - 69) / 12.0);
}

// The steady level of a held key, as the amplitude of its sine.
double toneLevel(const TestFont& font, int key, int velocity = 127) {
    Player player(font);
    player.play({control(0, 7, 127), noteOn(0, key, velocity)});
    player.render(0.1);
    return fitTone(player.render(0.3), hertzOfKey(key)).amplitude;
}

// The filtered level of a key against the same note unfiltered, in dB.
double filteredDb(const Gens& gens, int key, int velocity = 127) {
    return decibels(toneLevel(TestFont::sine(gens), key, velocity) /
                    toneLevel(TestFont::sine(), key, velocity));
}

TEST(Filter, FallsTwelveDecibelsAnOctaveAboveTheCutoff) {
    const int16_t cutoff = absoluteCents(kSineHz);
    const double actual = hertzOf(cutoff + velocityCents(127));
    for (int key : {45, 57, 69, 81, 93}) {
        double expected = butterworthDb(hertzOfKey(key) / actual);
        EXPECT_NEAR(filteredDb({{kCutoff, cutoff}}, key), expected, 0.5) << "key " << key;
    }
}

TEST(Filter, ResonancePeaksAtTheCutoffAndTakesHalfOffBelow) {
    // 10 dB of resonance: 5 dB below unity at DC, 10 dB above that at the cutoff.
    Gens gens{{kCutoff, int16_t(absoluteCents(kSineHz) - velocityCents(127))}, {kResonance, 100}};
    EXPECT_NEAR(filteredDb(gens, 33), -5, 0.3);
    EXPECT_NEAR(filteredDb(gens, 69), 5, 0.3);
    EXPECT_LT(filteredDb(gens, 93), -15);
}

TEST(Filter, ASofterNoteIsDarker) {
    // The cutoff at the tone at full velocity; at velocity 64 an octave lower.
    const int key = 90;
    const int16_t cutoff = absoluteCents(hertzOfKey(key));
    for (int velocity : {127, 64, 16}) {
        double actual = hertzOf(cutoff + velocityCents(velocity));
        EXPECT_NEAR(filteredDb({{kCutoff, cutoff}}, key, velocity),
                    butterworthDb(hertzOfKey(key) / actual), 0.5)
            << "velocity " << velocity;
    }
    // The default cutoff (20 kHz) leaves 7 kHz of a loud note as it is, and darkens a soft one.
    auto highOverLowDb = [](int velocity) {
        return decibels(toneLevel(TestFont::sine(), 117, velocity) /
                        toneLevel(TestFont::sine(), 69, velocity));
    };
    EXPECT_NEAR(highOverLowDb(127), 0, 0.2);
    EXPECT_LT(highOverLowDb(16), -4);
}

// The modulation envelope's level at the times given, as the generators put it: delay 0.1 s,
// a convex attack of 0.4 s, hold 0.2 s, a decay of 0.4 s for the whole range to a sustain
// 25 % down, and a release of 0.3 s for the whole range once the key goes up at 1.2 s.
const Gens kModulationEnvelope{
    {kModulationDelay, timecents(0.1)}, {kModulationAttack, timecents(0.4)},
    {kModulationHold, timecents(0.2)},  {kModulationDecay, timecents(0.4)},
    {kModulationSustain, 250},          {kModulationRelease, timecents(0.3)},
    {kVolumeRelease, timecents(4)}};
constexpr double kKeyUp = 1.2;
struct EnvelopePoint {
    double at, halfWidth; // seconds
    double level;
};
const EnvelopePoint kEnvelopePoints[] = {
    {0.05, 0.04, 0},                             // delay
    {0.2, 0.01, 1 + 20 * std::log10(0.25) / 96}, // a quarter into the attack
    {0.6, 0.08, 1},                              // hold
    {0.75, 0.01, 0.875},                         // half-way down the decay
    {1.0, 0.15, 0.75},                           // sustain
    {kKeyUp + 0.1125, 0.01, 0.375},              // half-way down the release
    {kKeyUp + 0.3, 0.05, 0},                     // released
};

std::vector<int16_t> renderEnvelopeNote(const Gens& gens, int key) {
    Gens all = kModulationEnvelope;
    all.insert(all.end(), gens.begin(), gens.end());
    Player player(TestFont::sine(all));
    player.play({control(0, 7, 127), noteOn(0, key, 127)});
    std::vector<int16_t> out = player.render(kKeyUp);
    player.synth.handle(noteOff(0, key));
    std::vector<int16_t> rest = player.render(0.5);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::vector<int16_t> around(const std::vector<int16_t>& out, const EnvelopePoint& point) {
    return frames(out, size_t((point.at - point.halfWidth) * kRate),
                  size_t((point.at + point.halfWidth) * kRate));
}

TEST(ModulationEnvelope, MovesThePitch) {
    std::vector<int16_t> out = renderEnvelopeNote({{kModulationToPitch, 1200}}, 69);
    for (const EnvelopePoint& point : kEnvelopePoints)
        EXPECT_NEAR(centsBetween(frequency(around(out, point)), kSineHz), 1200 * point.level, 8)
            << "at " << point.at << " s";
}

TEST(ModulationEnvelope, MovesTheCutoff) {
    // Two octaves up at full level from a cutoff two octaves below the tone.
    const int key = 81;
    const double tone = hertzOfKey(key), base = absoluteCents(tone / 4);
    std::vector<int16_t> filtered =
        renderEnvelopeNote({{kCutoff, int16_t(base)}, {kModulationToCutoff, 2400}}, key);
    std::vector<int16_t> plain = renderEnvelopeNote({}, key);
    for (const EnvelopePoint& point : kEnvelopePoints) {
        double cutoff = hertzOf(base + velocityCents(127) + 2400 * point.level);
        double measured = decibels(fitTone(around(filtered, point), tone).amplitude /
                                   fitTone(around(plain, point), tone).amplitude);
        EXPECT_NEAR(measured, butterworthDb(tone / cutoff), 0.6) << "at " << point.at << " s";
    }
}

// The vibrato's pitch, in cents, over 10 ms around a time.
double vibratoCents(const std::vector<int16_t>& out, double at) {
    return centsBetween(
        frequency(frames(out, size_t((at - 0.005) * kRate), size_t((at + 0.005) * kRate))),
        kSineHz);
}

TEST(Vibrato, ATriangleAfterItsDelay) {
    // 100 cents deep at 5 Hz after 0.1 s: up first, at its top at 0.15 s, its foot at 0.25 s.
    Player player(TestFont::sine({{kVibratoToPitch, 100},
                                  {kVibratoFrequency, absoluteCents(5)},
                                  {kVibratoDelay, timecents(0.1)}}));
    player.play({noteOn(0, 69)});
    std::vector<int16_t> out = player.render(0.4);
    EXPECT_NEAR(vibratoCents(out, 0.05), 0, 3);
    // Over the 10 ms window the triangle averages 5 cents short of its tip.
    EXPECT_NEAR(vibratoCents(out, 0.15), 95, 6);
    EXPECT_NEAR(vibratoCents(out, 0.2), 0, 6);
    EXPECT_NEAR(vibratoCents(out, 0.25), -95, 6);
    EXPECT_NEAR(vibratoCents(out, 0.35), 95, 6);
}

TEST(Vibrato, TheModulationWheelDeepensIt) {
    // The wheel at its top adds 50 cents of the zone's vibrato LFO, here at 5 Hz at once.
    for (int wheel : {0, 127}) {
        Player player(TestFont::sine({{kVibratoFrequency, absoluteCents(5)}}));
        player.play({control(0, 1, wheel), noteOn(0, 69)});
        std::vector<int16_t> out = player.render(0.3);
        double depth = 50 * wheel / 128.0;
        EXPECT_NEAR(vibratoCents(out, 0.05), depth * 0.95, 3) << wheel;
        EXPECT_NEAR(vibratoCents(out, 0.15), -depth * 0.95, 3) << wheel;
    }
}

} // namespace
} // namespace mci32::synth
