// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_writer.h"

namespace soundgen {

namespace {

// Lays out a 44-byte header and then the samples, all in little-endian order. The sizes in the
// header come from the sample count, so 2205 samples give 4410 data bytes and a RIFF size of 4446.
void appendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// The array type admits only four-letter literals, whose closing zero is not written.
void appendTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

} // namespace

std::vector<uint8_t> waveFile(const std::vector<int16_t>& samples, uint32_t sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    appendTag(out, "RIFF");
    // Leaves out the eight bytes of the RIFF tag and this size.
    appendLittleEndian(out, 36 + dataBytes, 4);
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    appendLittleEndian(out, 16, 4);
    appendLittleEndian(out, 1, 2); // PCM
    appendLittleEndian(out, 1, 2); // mono
    appendLittleEndian(out, sampleRate, 4);
    appendLittleEndian(out, sampleRate * 2, 4); // bytes per second
    appendLittleEndian(out, 2, 2);              // bytes per frame
    appendLittleEndian(out, 16, 2);             // bits per sample
    appendTag(out, "data");
    appendLittleEndian(out, dataBytes, 4);
    // The unsigned cast keeps the bit pattern, so -2 is written as fe ff.
    for (int16_t sample : samples)
        appendLittleEndian(out, uint16_t(sample), 2);
    return out;
}

} // namespace soundgen
