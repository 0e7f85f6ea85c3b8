// SPDX-License-Identifier: GPL-3.0-or-later
#include "sequencer_track.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mci32 {

namespace {

bool inaudible(const int16_t* stereo, int frames) {
    return std::all_of(stereo, stereo + 2 * frames, [](int16_t sample) {
        return std::abs(int(sample)) <= SequencerTrack::kInaudible;
    });
}

} // namespace

std::unique_ptr<SequencerTrack> SequencerTrack::open(std::span<const uint8_t> file, Mixer& mixer,
                                                     synth::Synthesizer& synth,
                                                     std::function<void()> onChange) {
    auto sequence = MidiSequence::read(file);
    if (!sequence)
        return nullptr;
    // The file is read while the music plays on; only the samples' handing over keeps it out.
    auto samples = synth.readSamples(sequence->events());
    if (!samples)
        return nullptr;
    {
        std::lock_guard lock(mixer.mutex());
        synth.addSamples(*samples);
    }
    std::unique_ptr<SequencerTrack> track(
        new SequencerTrack(mixer, synth, std::move(*sequence), std::move(onChange)));
    track->holdsMusic_ = mixer.claimMusic(track.get());
    if (!track->holdsMusic_)
        return nullptr;
    return track;
}

SequencerTrack::SequencerTrack(Mixer& mixer, synth::Synthesizer& synth, MidiSequence sequence,
                               std::function<void()> onChange)
    : mixer_(mixer), synth_(synth), sequence_(std::move(sequence)), onChange_(std::move(onChange)),
      player_(sequence_, mixer.frequency()) {}

// Once the music is released, the audio thread renders none of it.
SequencerTrack::~SequencerTrack() {
    if (!holdsMusic_)
        return;
    {
        std::lock_guard lock(mixer_.mutex());
        fadeOut();
        synth_.allSoundsOff();
    }
    mixer_.releaseMusic(this);
}

void SequencerTrack::start(int32_t fromMs) {
    const uint32_t startTick = sequence_.msToTick(fromMs);
    std::lock_guard lock(mixer_.mutex());
    fadeOut();
    // Each start begins with the synthesizer as at power-on, whatever the last one did; the
    // player then sets the programs and controllers that the file sets before the start.
    synth_.reset();
    player_.seek(startTick);
    tick_ = startTick;
    rendering_ = true;
    fadeIn_ = Mixer::kFadeFrames; // its notes begin with their own attacks
    ended_ = false;
    sounding_ = true;
}

void SequencerTrack::pause() {
    std::lock_guard lock(mixer_.mutex());
    fadeOut();
    sounding_ = false;
}

void SequencerTrack::resume() {
    std::lock_guard lock(mixer_.mutex());
    rendering_ = true;
    fadeIn_ = 0;
    sounding_ = true;
}

void SequencerTrack::stop() {
    std::lock_guard lock(mixer_.mutex());
    fadeOut();
    synth_.allSoundsOff();
    sounding_ = false;
}

int32_t SequencerTrack::position() const {
    return int32_t(sequence_.tickToMs(std::min(tick_.load(), sequence_.endTick())));
}

int32_t SequencerTrack::length() const {
    return std::max(1, int32_t(std::ceil(sequence_.tickToMs(sequence_.endTick()))));
}

bool SequencerTrack::ended() const {
    return ended_;
}

bool SequencerTrack::sounding() const {
    return sounding_;
}

void SequencerTrack::fadeOut() {
    if (rendering_)
        mixer_.fadeOut([this](int16_t* stereo, int frames) { synth_.render(stereo, frames); });
    rendering_ = false;
}

void SequencerTrack::releaseEveryNote() {
    const uint32_t tick = sequence_.endTick();
    for (uint8_t channel = 0; channel < 16; ++channel) {
        synth_.handle({tick, uint8_t(0xb0 | channel), 64, 0});  // sustain off
        synth_.handle({tick, uint8_t(0xb0 | channel), 123, 0}); // all notes off
    }
}

void SequencerTrack::render(int16_t* stereo, int frames) {
    if (!rendering_)
        return;
    // The output asks for a buffer once it has handed the one before on: an end rendered in
    // that one has now gone out, and only now has the music ended for the listener.
    bool changed = false;
    if (player_.ended() && !ended_) {
        releaseEveryNote();
        ended_ = true;
        changed = true;
    }
    int16_t* out = stereo;
    player_.play(
        frames, [this](const MidiEvent& event) { synth_.handle(event); },
        [this, &out](int stretch) {
            synth_.render(out, stretch);
            out += 2 * stretch;
        });
    tick_ = player_.tick();
    for (int frame = 0; fadeIn_ < Mixer::kFadeFrames && frame < frames; ++frame, ++fadeIn_) {
        const float gain = Mixer::fadeInGain(fadeIn_);
        stereo[2 * frame] = int16_t(float(stereo[2 * frame]) * gain);
        stereo[2 * frame + 1] = int16_t(float(stereo[2 * frame + 1]) * gain);
    }
    if (ended_ && (synth_.sounding() == 0 || inaudible(stereo, frames))) {
        rendering_ = false;
        sounding_ = false;
        changed = true;
    }
    if (changed)
        changed_ = true;
}

// Outside the mix lock, so that a command it prompts need not wait for the next mix.
void SequencerTrack::report() {
    if (changed_.exchange(false))
        onChange_();
}

} // namespace mci32
