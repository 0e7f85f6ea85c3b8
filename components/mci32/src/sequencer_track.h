// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi_player.h"
#include "midi_sequence.h"
#include "mixer.h"
#include "synthesizer.h"
#include "track.h"

#include <atomic>
#include <functional>
#include <memory>

namespace mci32 {

// A MIDI file played on a synthesizer, rendered into the mixer's music. One sequencer track
// can be open at a time, as with a hardware sequencer: another one fails to open while it is.
// After its end the track goes on rendering until its last notes have rung out.
class SequencerTrack final : public Track, private MusicSource {
public:
    // Below this level, in LSB, a ringing end is no longer heard (-84 dBFS).
    static constexpr int kInaudible = 2;

    // Nothing when the file is no valid MIDI file, its instruments cannot be read or the
    // music is taken. onChange runs on the audio thread, after the mix, when the end of a start
    // has gone to the output (ended() turns true) and when it has rung out (sounding() turns
    // false).
    static std::unique_ptr<SequencerTrack> open(std::span<const uint8_t> file, Mixer& mixer,
                                                synth::Synthesizer& synth,
                                                std::function<void()> onChange);
    ~SequencerTrack() override;

    void start(int32_t fromMs) override;
    void pause() override;
    void resume() override;
    void stop() override;
    int32_t position() const override;
    int32_t length() const override;
    bool ended() const override;
    bool sounding() const override;

private:
    SequencerTrack(Mixer& mixer, synth::Synthesizer& synth, MidiSequence sequence,
                   std::function<void()> onChange);
    void render(int16_t* stereo, int frames) override;
    void report() override;
    // With the mix lock held: hands what would sound next to the mixer's fade, and renders
    // no more.
    void fadeOut();
    // Every key and the sustain pedal let go, so that even a note the file never ends rings out.
    void releaseEveryNote();

    Mixer& mixer_;
    synth::Synthesizer& synth_;
    const MidiSequence sequence_;
    std::function<void()> onChange_;
    bool holdsMusic_ = false; // the synthesizer is this track's to change

    // Shared with the audio thread, under the mixer's lock:
    MidiPlayer player_;
    bool rendering_ = false;
    int fadeIn_ = Mixer::kFadeFrames; // frames rendered since a resume, while it fades in

    // Where the player stands and whether its end has gone out, written as it renders: the GUI
    // thread reads them without waiting for a render to finish.
    std::atomic<uint32_t> tick_ = 0;
    std::atomic<bool> ended_ = false;
    std::atomic<bool> sounding_ = false;
    std::atomic<bool> changed_ = false; // for report()
};

} // namespace mci32
