// SPDX-License-Identifier: GPL-3.0-or-later
// The committed sound files: the generator's output, byte for byte, and fit for their use.
#include "midi_sequence.h"
#include "sounds.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace soundgen {
namespace {

// Compares the committed sounds with freshly generated ones, then measures how long the two MIDI
// files last and checks the wave file's format, length and early loudness through SDL. A file that
// cannot be opened reads as an empty vector and an unreadable MIDI sequence lasts -1 seconds, so
// either one fails the expectations that follow.
std::vector<uint8_t> committed(const std::string& name) {
    std::ifstream in(std::string(SOUNDS_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

double secondsOf(const std::vector<uint8_t>& midi) {
    auto sequence = mci32::MidiSequence::read(midi);
    return sequence ? sequence->tickToMs(sequence->endTick()) / 1000 : -1;
}

uint32_t littleEndian(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    // Starts at the highest byte, so 0x22 0x56 gives 0x5622, or 22050. Reading past the end
    // throws, because at checks its range.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + size_t(i));
    return value;
}

TEST(Sounds, TheCommittedFilesAreTheGeneratorsOutput) {
    const std::pair<const char*, std::function<std::vector<uint8_t>()>> files[] = {
        {"10carte.mid", backgroundMusic}, {"bump.mid", winTune}, {"carta.wav", cardSnap}};
    for (const auto& [name, generate] : files)
        EXPECT_TRUE(committed(name) == generate())
            << name << " differs: run soundgen assets/sounds and commit the result";
}

TEST(Sounds, TheMusicAndTheWinTuneLastAsLongAsTheyShould) {
    const double music = secondsOf(committed("10carte.mid"));
    EXPECT_GE(music, 60);
    EXPECT_LE(music, 180);
    const double tune = secondsOf(committed("bump.mid"));
    EXPECT_GE(tune, 3);
    EXPECT_LE(tune, 8);
}

TEST(Sounds, TheCardSnapIsShortSixteenBitPcmThatSoundsAtOnce) {
    const auto wave = committed("carta.wav");
    // The header before the samples takes 44 bytes, so the fixed offsets 20 and 34 below lie
    // inside the data.
    ASSERT_GE(wave.size(), 44u);
    EXPECT_EQ(littleEndian(wave, 20, 2), 1u) << "not PCM";
    EXPECT_EQ(littleEndian(wave, 34, 2), 16u) << "not 16-bit";

    SDL_AudioSpec format;
    Uint8* samples;
    Uint32 bytes;
    // The argument 1 has SDL close the memory stream itself. The samples land in a buffer that SDL
    // allocates, which SDL_FreeWAV releases at the end.
    ASSERT_TRUE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1, &format,
                               &samples, &bytes))
        << SDL_GetError();
    // Two bytes per sample in each channel: 4410 bytes of mono at 22050 Hz last 0.1 seconds.
    const double seconds = double(bytes) / (2 * format.channels) / format.freq;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 0.3);
    // Loud within its first two milliseconds, so it is heard as soon as it plays.
    int peak = 0;
    const auto* pcm = reinterpret_cast<const int16_t*>(samples);
    // At 22050 Hz the division gives 44 frames; multiplying by the channels afterwards keeps them
    // whole.
    for (int i = 0; i < format.freq / 500 * format.channels; ++i)
        peak = std::max(peak, std::abs(int(pcm[i])));
    EXPECT_GT(peak, 3000);
    SDL_FreeWAV(samples);
}

} // namespace
} // namespace soundgen
