// SPDX-License-Identifier: GPL-3.0-or-later
// The one test that needs the system's General-MIDI soundfont: the game's tune played through
// it, whole. Skipped where the soundfont is not installed.
#include "tune.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace mci32::synth {
namespace {

constexpr const char* kSystemFont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr int kRate = 22050;

TEST(SystemSoundFont, PlaysTheBackgroundTuneAsLoudAsBefore) {
    if (!std::filesystem::exists(kSystemFont))
        GTEST_SKIP() << kSystemFont << " is not installed";
    std::optional<SoundFont> font = SoundFont::open(kSystemFont);
    ASSERT_TRUE(font);
    MidiSequence tune = test::backgroundTune();
    Synthesizer synth(*font, kRate);
    ASSERT_TRUE(synth.prepare(tune.events()));
    // The tune's samples, not the whole font's 5.7 MB.
    EXPECT_GT(synth.sampleBytes(), 100'000u);
    EXPECT_LT(synth.sampleBytes(), 3'000'000u);

    std::vector<int16_t> out = test::renderSequence(synth, tune, kRate);
    ASSERT_GT(out.size(), size_t(2 * 60 * kRate));
    // As loud as the game's tune was through FluidSynth, never at the rails: that recording's
    // 5 s stretches lie between -31 and -25 dB.
    size_t stretch = 2 * 5 * kRate, clipped = 0;
    for (size_t from = 0; from + stretch <= out.size(); from += stretch) {
        double sum = 0;
        for (size_t i = from; i < from + stretch; ++i) {
            sum += double(out[i]) * out[i];
            clipped += out[i] == 32767 || out[i] == -32768;
        }
        double rmsDb = 10 * std::log10(sum / double(stretch) / (32768.0 * 32768.0));
        EXPECT_GT(rmsDb, -34) << "at " << from / 2 / kRate << " s";
        EXPECT_LT(rmsDb, -22) << "at " << from / 2 / kRate << " s";
    }
    EXPECT_EQ(clipped, 0u);
}

} // namespace
} // namespace mci32::synth
