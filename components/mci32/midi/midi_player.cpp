// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_player.h"

namespace mci32 {

MidiPlayer::MidiPlayer(const MidiSequence& sequence, int sampleRate)
    : sequence_(sequence), sampleRate_(sampleRate),
      endFrame_(sequence.tickToFrame(sequence.endTick(), sampleRate)) {
    findNextDueFrame();
}

void MidiPlayer::seek(uint32_t tick) {
    const auto events = sequence_.events();
    replay_ = 0;
    next_ =
        size_t(std::partition_point(events.begin(), events.end(),
                                    [tick](const MidiEvent& event) { return event.tick < tick; }) -
               events.begin());
    replayEnd_ = next_;
    frame_ = sequence_.tickToFrame(tick, sampleRate_);
    findNextDueFrame();
}

uint32_t MidiPlayer::tick() const {
    // Past the end's frame, even with events still to come late.
    if (frame_ > endFrame_)
        return sequence_.endTick();
    // A tick's frame has been played when it lies before the position. The time of the
    // position gives the tick within a step or two of rounding; the frames settle it.
    uint32_t tick = sequence_.msToTick(double(frame_) * 1000 / sampleRate_);
    while (tick > 0 && sequence_.tickToFrame(tick, sampleRate_) >= frame_)
        --tick;
    while (sequence_.tickToFrame(tick + 1, sampleRate_) < frame_)
        ++tick;
    return tick;
}

bool MidiPlayer::ended() const {
    return frame_ > endFrame_ && next_ == sequence_.events().size() && replay_ == replayEnd_;
}

bool MidiPlayer::setsChannelState(const MidiEvent& event) {
    switch (event.status & 0xf0) {
    case 0xb0: // controller
    case 0xc0: // program
    case 0xd0: // channel pressure
    case 0xe0: // pitch bend
        return true;
    default:
        return false;
    }
}

void MidiPlayer::findNextDueFrame() {
    const auto events = sequence_.events();
    if (next_ < events.size())
        nextDueFrame_ = sequence_.tickToFrame(events[next_].tick, sampleRate_);
}

} // namespace mci32
