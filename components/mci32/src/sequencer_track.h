// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio_device.h"
#include "midi_player.h"
#include "midi_sequence.h"
#include "synthesizer.h"
#include "track.h"

#include <atomic>
#include <functional>
#include <memory>

namespace mci32 {

// A MIDI file played on the shared synthesizer, rendered into the device's music. One
// sequencer track can be open at a time, as with a hardware sequencer: another one fails to
// open while it is.
class SequencerTrack final : public Track, private MusicSource {
public:
    // Nothing when the file is no valid MIDI file, there is no synthesizer, its instruments
    // cannot be read or the music is taken. onEnded runs on the audio thread when a start has
    // played to the end and the buffer holding it has gone to the device.
    static std::unique_ptr<SequencerTrack> open(std::span<const uint8_t> file,
                                                std::function<void()> onEnded);
    ~SequencerTrack() override;

    void start(int32_t fromMs) override;
    void pause() override;
    void resume() override;
    void stop() override;
    int32_t position() const override;
    int32_t length() const override;
    bool ended() const override;

private:
    SequencerTrack(synth::Synthesizer& synth, MidiSequence sequence, std::function<void()> onEnded);
    void render(int16_t* stereo, int frames) override;

    AudioDevice& device_;
    synth::Synthesizer& synth_;
    const MidiSequence sequence_;
    std::function<void()> onEnded_;

    // Shared with the audio thread, under device_.mixMutex():
    MidiPlayer player_;
    bool rendering_ = false;

    // Where the player stands and whether its end has gone out, written as it renders: the GUI
    // thread reads them without waiting for a render to finish.
    std::atomic<uint32_t> tick_ = 0;
    std::atomic<bool> ended_ = false;
};

} // namespace mci32
