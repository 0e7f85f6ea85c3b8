// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mci32::synth::test {

// A small SoundFont 2 file made in the test, so every case says what the font holds.
struct TestFont {
    struct Sample {
        std::vector<int16_t> points;
        uint32_t loopStart = 0, loopEnd = 0; // relative to the sample's first point
        uint32_t rate = 44100;
        uint8_t originalPitch = 69;
        int8_t pitchCorrection = 0;
    };
    struct Zone {
        std::vector<std::pair<uint16_t, int16_t>> gens;
        int link = -1; // the instrument or sample played; -1 for a global zone
    };
    struct Instrument {
        std::vector<Zone> zones;
    };
    struct Preset {
        uint16_t bank = 0, program = 0;
        std::vector<Zone> zones;
    };

    std::vector<Sample> samples;
    std::vector<Instrument> instruments;
    std::vector<Preset> presets;

    std::vector<uint8_t> bytes() const;

    // One looped sine (`period` points a cycle) played by an instrument whose zone has
    // these generators, under bank 0 program 0.
    static TestFont sine(std::vector<std::pair<uint16_t, int16_t>> gens = {}, int period = 100);
};

// The offset of the first chunk with this id in an SF2 file's bytes (its header, not body).
size_t chunkOffset(const std::vector<uint8_t>& bytes, const char* id);
void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);

// A file of these bytes in a folder of its own, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string folder_, path_;
};

} // namespace mci32::synth::test
