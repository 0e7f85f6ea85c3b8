// SPDX-License-Identifier: GPL-3.0-or-later
#include "sequencer_track.h"

#include "audio_functions.h"
#include "synthesizer.h"

#include <algorithm>
#include <cmath>

namespace mci32 {

std::unique_ptr<SequencerTrack> SequencerTrack::open(std::vector<uint8_t> file,
                                                     std::function<void()> onEnded) {
    AudioDevice& device = AudioDevice::instance();
    if (!device.isUsable())
        return nullptr;
    auto sequence = MidiSequence::read(file);
    fluid_synth_t* synth = sequence ? sharedSynthesizer(device.frequency()) : nullptr;
    if (!synth)
        return nullptr;
    std::unique_ptr<SequencerTrack> track(
        new SequencerTrack(synth, std::move(file), *sequence, std::move(onEnded)));
    if (!device.claimMusic(track.get()))
        return nullptr;
    return track;
}

SequencerTrack::SequencerTrack(fluid_synth_t* synth, std::vector<uint8_t> file,
                               MidiSequence sequence, std::function<void()> onEnded)
    : device_(AudioDevice::instance()), synth_(synth), file_(std::move(file)),
      sequence_(std::move(sequence)), onEnded_(std::move(onEnded)) {}

// Once the music is released, the audio thread renders none of it: no lock is needed after.
SequencerTrack::~SequencerTrack() {
    device_.releaseMusic(this);
    if (player_) {
        audio().fluid_synth_all_sounds_off(synth_, -1);
        audio().delete_fluid_player(player_);
    }
}

void SequencerTrack::start(int32_t fromMs) {
    // A fresh player for each start begins at tick 0 with the synthesizer reset, whatever
    // the last one did. It is made and loaded before the lock is taken.
    fluid_player_t* player = audio().new_fluid_player(synth_);
    audio().fluid_player_add_mem(player, file_.data(), file_.size());
    audio().fluid_player_play(player);
    const uint32_t startTick = sequence_.msToTick(fromMs);
    fluid_player_t* old;
    {
        std::lock_guard lock(device_.musicMutex());
        if (startTick > 0) {
            // The player reads its file, and only then accepts a seek, as it renders its
            // first block; that block's notes are silenced, and the seek skips every note
            // before it.
            int16_t block[64 * 2];
            audio().fluid_synth_write_s16(synth_, 64, block, 0, 2, block, 1, 2);
            audio().fluid_player_seek(player, int(startTick));
        }
        old = player_;
        player_ = player;
        tick_ = startTick;
        started_ = true;
        audio().fluid_synth_all_sounds_off(synth_, -1);
        rendering_ = true;
        endReported_ = false;
    }
    if (old)
        audio().delete_fluid_player(old);
}

void SequencerTrack::pause() {
    std::lock_guard lock(device_.musicMutex());
    rendering_ = false;
}

void SequencerTrack::resume() {
    std::lock_guard lock(device_.musicMutex());
    rendering_ = true;
}

void SequencerTrack::stop() {
    std::lock_guard lock(device_.musicMutex());
    rendering_ = false;
    audio().fluid_synth_all_sounds_off(synth_, -1);
}

int32_t SequencerTrack::position() const {
    return int32_t(sequence_.tickToMs(std::min(tick_.load(), sequence_.endTick())));
}

int32_t SequencerTrack::length() const {
    return std::max(1, int32_t(std::ceil(sequence_.tickToMs(sequence_.endTick()))));
}

// The player's own status turns to done only seconds later, after its notes have died.
bool SequencerTrack::ended() const {
    return started_ && tick_ >= sequence_.endTick();
}

void SequencerTrack::render(int16_t* stereo, int frames) {
    // After the end the synthesizer still renders, so the last notes ring out.
    if (!rendering_)
        return;
    audio().fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
    // The player's tick stays 0 until its first render has loaded the file.
    const auto tick = uint32_t(std::max(0, audio().fluid_player_get_current_tick(player_)));
    if (tick > tick_)
        tick_ = tick;
    if (!endReported_ && ended()) {
        endReported_ = true;
        onEnded_();
    }
}

} // namespace mci32
