// SPDX-License-Identifier: GPL-3.0-or-later
#include "sequencer_track.h"

#include "shared_synthesizer.h"

#include <algorithm>
#include <cmath>

namespace mci32 {

std::unique_ptr<SequencerTrack> SequencerTrack::open(std::span<const uint8_t> file,
                                                     std::function<void()> onEnded) {
    AudioDevice& device = AudioDevice::instance();
    if (!device.isUsable())
        return nullptr;
    auto sequence = MidiSequence::read(file);
    synth::Synthesizer* synth = sequence ? sharedSynthesizer() : nullptr;
    if (!synth)
        return nullptr;
    {
        // Reading the instruments' samples leaves those in use where they are, but a render
        // must not look them up meanwhile.
        std::lock_guard lock(device.mixMutex());
        if (!synth->prepare(sequence->events()))
            return nullptr;
    }
    std::unique_ptr<SequencerTrack> track(
        new SequencerTrack(*synth, std::move(*sequence), std::move(onEnded)));
    if (!device.claimMusic(track.get()))
        return nullptr;
    return track;
}

SequencerTrack::SequencerTrack(synth::Synthesizer& synth, MidiSequence sequence,
                               std::function<void()> onEnded)
    : device_(AudioDevice::instance()), synth_(synth), sequence_(std::move(sequence)),
      onEnded_(std::move(onEnded)), player_(sequence_, device_.frequency()) {}

// Once the music is released, the audio thread renders none of it.
SequencerTrack::~SequencerTrack() {
    device_.releaseMusic(this);
    std::lock_guard lock(device_.mixMutex());
    synth_.allSoundsOff();
}

void SequencerTrack::start(int32_t fromMs) {
    const uint32_t startTick = sequence_.msToTick(fromMs);
    std::lock_guard lock(device_.mixMutex());
    // Each start begins with the synthesizer as at power-on, whatever the last one did, and
    // with the programs and controllers that the file sets before the start.
    synth_.reset();
    player_.seek(startTick, [this](const MidiEvent& event) { synth_.handle(event); });
    tick_ = startTick;
    rendering_ = true;
    ended_ = false;
}

void SequencerTrack::pause() {
    std::lock_guard lock(device_.mixMutex());
    rendering_ = false;
}

void SequencerTrack::resume() {
    std::lock_guard lock(device_.mixMutex());
    rendering_ = true;
}

void SequencerTrack::stop() {
    std::lock_guard lock(device_.mixMutex());
    rendering_ = false;
    synth_.allSoundsOff();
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

void SequencerTrack::render(int16_t* stereo, int frames) {
    // After the end the synthesizer still renders, so the last notes ring out.
    if (!rendering_)
        return;
    // SDL asks for a buffer once it has handed the one before to the device: an end rendered
    // in that one has now gone out, and only now has the music ended for the listener. It is
    // reported once this render is done, so that a command it prompts need not wait for it.
    const bool endWentOut = player_.ended();
    player_.play(
        frames, [this](const MidiEvent& event) { synth_.handle(event); },
        [this, &stereo](int stretch) {
            synth_.render(stereo, stretch);
            stereo += 2 * stretch;
        });
    tick_ = player_.tick();
    if (endWentOut && !ended_) {
        ended_ = true;
        onEnded_();
    }
}

} // namespace mci32
