// SPDX-License-Identifier: GPL-3.0-or-later
// Which wave files may reach SDL's loader: only what a card sound can be.
#include "wave_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace mci32 {
namespace {

struct Format {
    uint16_t tag = 1; // PCM
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};

void put(std::vector<uint8_t>& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// One byte at a time: GCC 12 warns, wrongly, of an overflow when a range goes into an empty vector.
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

std::vector<uint8_t> formatChunk(const Format& f) {
    const uint16_t block = uint16_t(f.channels * f.bits / 8);
    std::vector<uint8_t> chunk;
    putTag(chunk, "fmt ");
    put(chunk, 16, 4);
    put(chunk, f.tag, 2);
    put(chunk, f.channels, 2);
    put(chunk, f.rate, 4);
    put(chunk, f.rate * block, 4);
    put(chunk, block, 2);
    put(chunk, f.bits, 2);
    return chunk;
}

std::vector<uint8_t> dataChunk(uint32_t declared, uint32_t present) {
    std::vector<uint8_t> chunk;
    putTag(chunk, "data");
    put(chunk, declared, 4);
    chunk.resize(chunk.size() + present);
    return chunk;
}

std::vector<uint8_t> riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body;
    putTag(body, "WAVE");
    for (const auto& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    std::vector<uint8_t> file;
    putTag(file, "RIFF");
    put(file, uint32_t(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// seconds of silence in that format
std::vector<uint8_t> wave(const Format& f, double seconds) {
    const auto bytes = uint32_t(seconds * f.rate) * f.channels * f.bits / 8;
    return riff({formatChunk(f), dataChunk(bytes, bytes)});
}

TEST(WaveFormat, OnlyTheFormatsACardSoundCanHaveArePlayable) {
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        bool playable;
    } cases[] = {
        {"22050 Hz 16-bit mono, 0.1 s", wave({}, 0.1), true},
        {"8 kHz 8-bit mono", wave({.rate = 8000, .bits = 8}, 1), true},
        {"96 kHz 32-bit float stereo, 5 s",
         wave({.tag = 3, .channels = 2, .rate = 96000, .bits = 32}, 5), true},
        {"44.1 kHz 24-bit stereo", wave({.channels = 2, .rate = 44100, .bits = 24}, 0.5), true},
        // The file that made SDL's converter crash: 8 Hz, 8-bit, two million samples.
        {"8 Hz 8-bit mono",
         riff({formatChunk({.rate = 8, .bits = 8}), dataChunk(2'000'000, 2'000'000)}), false},
        {"1 Hz", wave({.rate = 1}, 1000), false},
        {"1000 Hz", wave({.rate = 1000}, 1), false},
        {"192 kHz", wave({.rate = 192000}, 0.1), false},
        {"three channels", wave({.channels = 3}, 0.1), false},
        {"12-bit samples", wave({.bits = 12}, 0.1), false},
        {"16-bit float", wave({.tag = 3}, 0.1), false},
        {"IMA ADPCM", wave({.tag = 0x11, .bits = 4}, 0.1), false},
        {"six seconds", wave({}, 6), false},
        {"empty data", wave({}, 0), false},
        {"less than a frame of stereo", riff({formatChunk({.channels = 2}), dataChunk(3, 3)}),
         false},
        {"one frame of stereo", riff({formatChunk({.channels = 2}), dataChunk(4, 4)}), true},
        {"data longer than the file", riff({formatChunk({}), dataChunk(4410, 100)}), false},
        {"no format chunk", riff({dataChunk(100, 100)}), false},
        {"data before the format", riff({dataChunk(100, 100), formatChunk({})}), false},
        {"two format chunks", riff({formatChunk({}), formatChunk({}), dataChunk(100, 100)}), false},
        {"header alone", riff({}), false},
        {"not RIFF", std::vector<uint8_t>(64, 'x'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlayableWave(c.file), c.playable) << c.what;
}

// SDL reads no frame of it and hands back no samples at all.
TEST(WaveFormat, AFileWhoseDataIsOneByteOfAFourByteFrameIsRefused) {
    std::ifstream in(MCI32_FIXTURES "/one_byte_of_data.wav", std::ios::binary);
    const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(file.size(), 46u);
    EXPECT_FALSE(isPlayableWave(file));
}

TEST(WaveFormat, ABlockAlignOrByteRateThatDisagreesWithTheFormatIsRefused) {
    for (size_t field : {8u, 12u}) { // byte rate, block align, in the format chunk's body
        auto file = wave({}, 0.1);
        file[12 + 8 + field] ^= 0x40;
        EXPECT_FALSE(isPlayableWave(file)) << "field at " << field;
    }
}

TEST(WaveFormat, ChunksOfOtherKindsAreSkippedWithTheirPadding) {
    std::vector<uint8_t> list;
    putTag(list, "LIST");
    put(list, 3, 4);
    list.insert(list.end(), {'a', 'b', 'c', 0}); // odd length, padded
    EXPECT_TRUE(isPlayableWave(riff({formatChunk({}), list, dataChunk(100, 100)})));
}

} // namespace
} // namespace mci32
