// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthesizer.h"

#include "concave.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace mci32::synth {

namespace {

constexpr int kPercussionChannel = 9;
constexpr int kPercussionBank = 128;
// FluidSynth's gain of 0.7 that the game had, and the 1.2 dB its reverb added to the
// background tune: without a reverb of our own, the tune stays as loud as it was.
constexpr float kOutputGain = 0.8f;
constexpr double kBendCents = 200;
// The default modulators from the modulation wheel and from channel pressure to the vibrato.
constexpr double kFullVibratoCents = 50;

// Rounded to the nearest and saturated: a loud chord clips, it never wraps round.
int16_t toSample(float value) {
    // Truncating a positive number rounds it down, and the cast vectorises.
    return int16_t(int(std::clamp(value, -32768.f, 32767.f) + 32768.5f) - 32768);
}

} // namespace

void Synthesizer::Channel::updateMix() {
    mix.gain = std::pow(10.0, -(concaveCb(volume) + concaveCb(expression)) / 200);
    mix.panOffset = int(std::lround(500 * (pan / 64.0 - 1)));
    mix.pitchRatio = std::exp2((bend - 8192) / 8192.0 * kBendCents / 1200);
    mix.vibratoCents = kFullVibratoCents * (modulation + pressure) / 128.0;
}

Synthesizer::Synthesizer(SoundFont font, int sampleRate)
    : font_(std::move(font)), bank_(font_), sampleRate_(sampleRate) {
    // A note on allocates nothing on the audio thread.
    voices_.reserve(kMaxVoices);
    regions_.reserve(SoundFont::kMaxRegions);
    reset();
}

std::optional<uint32_t> Synthesizer::presetFor(int channel, int bank, int program) const {
    // A bank the font lacks falls back to the General-MIDI set (bank 0, or the standard kit).
    if (channel == kPercussionChannel) {
        if (auto preset = font_.findPreset(kPercussionBank, program))
            return preset;
        return font_.findPreset(kPercussionBank, 0);
    }
    if (auto preset = font_.findPreset(bank, program))
        return preset;
    return font_.findPreset(0, program);
}

bool Synthesizer::prepare(std::span<const MidiEvent> events) {
    auto batch = readSamples(events);
    if (batch)
        addSamples(*batch);
    return batch.has_value();
}

std::optional<SampleBank::Batch> Synthesizer::readSamples(std::span<const MidiEvent> events) const {
    std::array<uint8_t, 16> bank{}, program{};
    std::vector<uint32_t> presets;
    for (const MidiEvent& event : events) {
        int channel = event.status & 0x0f;
        switch (event.status & 0xf0) {
        case 0xc0:
            program[channel] = event.data1 & 0x7f;
            break;
        case 0xb0:
            if (event.data1 == 0)
                bank[channel] = event.data2 & 0x7f;
            break;
        case 0x90:
            if (event.data2 != 0)
                if (auto preset = presetFor(channel, bank[channel], program[channel]);
                    preset && std::find(presets.begin(), presets.end(), *preset) == presets.end())
                    presets.push_back(*preset);
            break;
        }
    }
    std::vector<bool> used(font_.samples().size());
    for (uint32_t preset : presets)
        font_.markSamples(preset, used);
    std::vector<uint32_t> samples;
    for (uint32_t i = 0; i < used.size(); ++i)
        if (used[i])
            samples.push_back(i);
    return bank_.read(font_, samples);
}

void Synthesizer::handle(const MidiEvent& event) {
    int channel = event.status & 0x0f, data1 = event.data1 & 0x7f, data2 = event.data2 & 0x7f;
    switch (event.status & 0xf0) {
    case 0x80:
        noteOff(channel, data1);
        break;
    case 0x90:
        if (data2 == 0)
            noteOff(channel, data1);
        else
            noteOn(channel, data1, data2);
        break;
    case 0xb0:
        controlChange(channel, data1, data2);
        break;
    case 0xc0:
        channels_[channel].program = uint8_t(data1);
        break;
    case 0xd0:
        channels_[channel].pressure = uint8_t(data1);
        channels_[channel].updateMix();
        break;
    case 0xe0:
        channels_[channel].bend = data1 | data2 << 7;
        channels_[channel].updateMix();
        break;
    }
}

void Synthesizer::add(const Playing& playing) {
    if (voices_.size() < kMaxVoices) {
        voices_.push_back(playing);
        return;
    }
    // Full: the quietest releasing voice gives way, else the quietest, the oldest first.
    auto rank = [](const Playing& p) {
        return std::tuple(!p.voice.releasing(), p.voice.loudness(), p.serial);
    };
    *std::min_element(voices_.begin(), voices_.end(), [&](const Playing& a, const Playing& b) {
        return rank(a) < rank(b);
    }) = playing;
}

void Synthesizer::noteOn(int channel, int key, int velocity) {
    const Channel& state = channels_[channel];
    std::optional<uint32_t> preset = presetFor(channel, state.bank, state.program);
    if (!preset)
        return;
    regions_.clear();
    font_.regions(*preset, key, velocity, regions_);
    for (const Region& region : regions_)
        if (int exclusive = region.gen[kExclusiveClass])
            for (Playing& p : voices_)
                if (p.channel == channel && p.voice.exclusiveClass() == exclusive)
                    p.voice.cut();
    for (const Region& region : regions_) {
        const SampleHeader& header = font_.samples()[region.sample];
        if (!header.usable)
            continue;
        std::optional<Voice> voice =
            Voice::start(region, header, bank_.points(region.sample), key, velocity, sampleRate_);
        if (!voice)
            continue;
        add({*voice, uint8_t(channel), uint8_t(key), true, false, serial_++});
    }
}

void Synthesizer::noteOff(int channel, int key) {
    for (Playing& p : voices_) {
        if (p.channel != channel || p.key != key || !p.keyDown)
            continue;
        p.keyDown = false;
        if (channels_[channel].sustain)
            p.sustained = true;
        else
            p.voice.release();
    }
}

void Synthesizer::releaseSustained(int channel) {
    for (Playing& p : voices_)
        if (p.channel == channel && p.sustained) {
            p.sustained = false;
            p.voice.release();
        }
}

void Synthesizer::controlChange(int channel, int controller, int value) {
    Channel& state = channels_[channel];
    switch (controller) {
    case 0:
        state.bank = uint8_t(value);
        break;
    case 1:
        state.modulation = uint8_t(value);
        break;
    case 7:
        state.volume = uint8_t(value);
        break;
    case 10:
        state.pan = uint8_t(value);
        break;
    case 11:
        state.expression = uint8_t(value);
        break;
    case 64:
        state.sustain = value >= 64;
        if (!state.sustain)
            releaseSustained(channel);
        break;
    case 120:
        std::erase_if(voices_, [&](const Playing& p) { return p.channel == channel; });
        break;
    case 121:
        state.modulation = 0;
        state.pressure = 0;
        state.expression = 127;
        state.bend = 8192;
        state.sustain = false;
        releaseSustained(channel);
        break;
    case 123:
        for (Playing& p : voices_)
            if (p.channel == channel && p.keyDown)
                noteOff(channel, p.key);
        break;
    }
    state.updateMix();
}

void Synthesizer::allSoundsOff() {
    voices_.clear();
}

void Synthesizer::reset() {
    voices_.clear();
    for (Channel& channel : channels_) {
        channel = Channel{};
        channel.updateMix();
    }
}

void Synthesizer::render(int16_t* stereo, int frames) {
    while (frames > 0) {
        int block = std::min(frames, Voice::kBlock);
        float left[Voice::kBlock] = {}, right[Voice::kBlock] = {};
        for (Playing& p : voices_)
            p.voice.render(channels_[p.channel].mix, left, right, block);
        std::erase_if(voices_, [](const Playing& p) { return p.voice.finished(); });
        for (int i = 0; i < block; ++i) {
            stereo[2 * i] = toSample(left[i] * kOutputGain);
            stereo[2 * i + 1] = toSample(right[i] * kOutputGain);
        }
        stereo += 2 * block;
        frames -= block;
    }
}

} // namespace mci32::synth
