// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mci32::synth {

// The generators a voice reads, by their SoundFont 2 numbers.
enum Gen : uint8_t {
    kStartOffset = 0,
    kEndOffset = 1,
    kLoopStartOffset = 2,
    kLoopEndOffset = 3,
    kStartCoarseOffset = 4,
    kVibLfoToPitch = 6,
    kModEnvToPitch = 7,
    kInitialFilterFc = 8,
    kInitialFilterQ = 9,
    kModEnvToFilterFc = 11,
    kEndCoarseOffset = 12,
    kPan = 17,
    kDelayVibLfo = 23,
    kFreqVibLfo = 24,
    kDelayModEnv = 25,
    kAttackModEnv = 26,
    kHoldModEnv = 27,
    kDecayModEnv = 28,
    kSustainModEnv = 29,
    kReleaseModEnv = 30,
    kKeyToModEnvHold = 31,
    kKeyToModEnvDecay = 32,
    kDelayVolEnv = 33,
    kAttackVolEnv = 34,
    kHoldVolEnv = 35,
    kDecayVolEnv = 36,
    kSustainVolEnv = 37,
    kReleaseVolEnv = 38,
    kKeyToVolEnvHold = 39,
    kKeyToVolEnvDecay = 40,
    kInstrument = 41,
    kKeyRange = 43,
    kVelRange = 44,
    kLoopStartCoarseOffset = 45,
    kKeynum = 46,
    kVelocity = 47,
    kInitialAttenuation = 48,
    kLoopEndCoarseOffset = 50,
    kCoarseTune = 51,
    kFineTune = 52,
    kSampleId = 53,
    kSampleModes = 54,
    kScaleTuning = 56,
    kExclusiveClass = 57,
    kOverridingRootKey = 58,
    kGenCount = 61,
};

struct SampleHeader {
    uint32_t start, end, loopStart, loopEnd; // in sample points from the start of the data
    uint32_t rate;
    uint8_t originalPitch;
    int8_t pitchCorrection; // cents
    bool usable;            // in the data, of a known kind, at a nonzero rate
};

using GenValues = std::array<int32_t, kGenCount>;

// What one note plays from one instrument zone: the generators summed over both levels.
struct Region {
    GenValues gen;
    uint32_t sample;
};

// The preset, instrument and sample tables of a SoundFont 2 file; the sample data stays in the
// file (see SampleBank). Kept as the file has them, a few bytes a record: a note's regions are
// worked out when it starts.
class SoundFont {
public:
    // Nothing for anything that is not a regular file holding a well-formed SF2 within sane
    // limits. Every index in the tables is checked here, so later lookups need no checks.
    static std::optional<SoundFont> open(const std::string& path);

    // The preset selected by bank and program, if the font has it.
    std::optional<uint32_t> findPreset(int bank, int program) const;
    // A preset or instrument has at most this many zones, so a note's lookup stays short.
    static constexpr uint32_t kMaxZones = 512;
    // A note plays at most this many regions, the first the font lists.
    static constexpr size_t kMaxRegions = 64;

    // Appends the regions of a preset that sound for this key and velocity.
    void regions(uint32_t preset, int key, int velocity, std::vector<Region>& out) const;
    // Marks every sample any zone of the preset may play; `used` has one flag a sample.
    void markSamples(uint32_t preset, std::vector<bool>& used) const;

    const std::string& path() const { return path_; }
    uint64_t dataOffset() const { return dataOffset_; }
    uint32_t dataPoints() const { return dataPoints_; }
    const std::vector<SampleHeader>& samples() const { return samples_; }

private:
    friend class SoundFontReader;

    struct Generator {
        uint16_t oper;
        int16_t amount;
    };
    struct Header { // a preset or an instrument
        uint16_t bank, program;
        uint32_t firstZone, endZone;
    };
    struct Zone {
        uint32_t firstGen, endGen;
    };
    struct Level { // the presets' or the instruments' tables
        std::vector<Header> headers;
        std::vector<Zone> zones;
        std::vector<Generator> gens;
        // The zone's generator that names what it plays (instrument or sample), if any.
        std::optional<uint16_t> target(const Zone& zone, Gen link) const;
        bool inRange(const Zone& zone, int key, int velocity) const;
        const Zone* globalZone(const Header& header, Gen link) const;
        // Sets the zone's generators in values; a preset zone's only those it may add.
        void apply(const Zone* zone, GenValues& values, bool presetLevel) const;
    };

    void addInstrumentRegions(uint16_t instrument, const GenValues& added, int key, int velocity,
                              size_t limit, std::vector<Region>& out) const;

    std::string path_;
    uint64_t dataOffset_ = 0; // of the first sample point in the file
    uint32_t dataPoints_ = 0;
    Level presets_, instruments_;
    std::vector<SampleHeader> samples_;
};

} // namespace mci32::synth
