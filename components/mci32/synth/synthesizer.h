// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi_event.h"
#include "sample_bank.h"
#include "soundfont.h"
#include "voice.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace mci32::synth {

// A General-MIDI player over a SoundFont: 16 channels, channel 10 the percussion, at most
// kMaxVoices voices. No locking inside: the caller keeps prepare(), handle() and render()
// from running at the same time.
class Synthesizer {
public:
    static constexpr int kMaxVoices = 64;

    // Output at sampleRate (> 0) frames a second.
    Synthesizer(SoundFont font, int sampleRate);
    // Voices point into the samples read: moved they stay valid, copied they would not.
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;
    Synthesizer(Synthesizer&&) = default;
    Synthesizer& operator=(Synthesizer&&) = default;

    // Reads the samples of every preset these events play a note with (program change, bank
    // select, channel 10 in the percussion bank 128; a channel without a program change plays
    // program 0), so that rendering never touches the file. Samples already read stay where
    // they are. False when the file cannot be read.
    bool prepare(std::span<const MidiEvent> events);
    // prepare() in two halves, for renders on another thread: readSamples() reads the file and
    // changes nothing here, so renders may go on meanwhile; addSamples() moves what it read in,
    // quickly, while the caller keeps renders out.
    std::optional<SampleBank::Batch> readSamples(std::span<const MidiEvent> events) const;
    void addSamples(SampleBank::Batch& batch) { bank_.add(batch); }
    // Note on and off, program change, control change (bank select, modulation wheel, volume,
    // pan, expression, sustain, all sound off, reset controllers, all notes off), channel
    // pressure, pitch bend of two semitones; anything else is ignored. A program not prepared, or
    // not in the font, is silent.
    void handle(const MidiEvent& event);
    // Every voice silent at once.
    void allSoundsOff();
    // Every voice off and every channel as at power-on.
    void reset();
    // Writes `frames` interleaved 16-bit stereo frames, overwriting what is there.
    void render(int16_t* stereo, int frames);

    int sounding() const { return int(voices_.size()); }
    // The sample data read so far.
    size_t sampleBytes() const { return bank_.bytes(); }

private:
    struct Channel {
        uint8_t bank = 0, program = 0, volume = 100, expression = 127, pan = 64;
        uint8_t modulation = 0, pressure = 0;
        bool sustain = false;
        int bend = 8192;
        ChannelMix mix;
        void updateMix();
    };
    struct Playing {
        Voice voice;
        uint8_t channel, key;
        bool keyDown = true;    // no note off yet
        bool sustained = false; // note off came while the pedal was down
        uint64_t serial;
    };

    std::optional<uint32_t> presetFor(int channel, int bank, int program) const;
    void noteOn(int channel, int key, int velocity);
    void noteOff(int channel, int key);
    void controlChange(int channel, int controller, int value);
    void releaseSustained(int channel);
    // Adds a voice, in the place of the one least missed when all are playing.
    void add(const Playing& playing);

    SoundFont font_;
    SampleBank bank_;
    int sampleRate_;
    std::array<Channel, 16> channels_;
    std::vector<Playing> voices_;
    std::vector<Region> regions_; // scratch for a note on
    uint64_t serial_ = 0;
};

} // namespace mci32::synth
