// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi_sequence.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace mci32 {

// When a sequence's events fall due, in output frames: the clock that drives the synthesizer.
// The position is a whole count of frames and every time is derived from it, so nothing drifts
// however long the tune. An event falls due on the frame its time falls in (rounded down).
// play() runs on the audio thread: it allocates nothing and locks nothing.
class MidiPlayer {
public:
    // The sequence must outlive the player.
    MidiPlayer(const MidiSequence& sequence, int sampleRate);

    // Starts over at tick, its frame becoming the position: passes to deliver every event
    // before tick that sets a channel's state (program, controller, pitch bend, channel
    // pressure), never a note, so that what follows sounds as it would have; the next event
    // is then the first at or after tick.
    template <class Deliver> void seek(uint32_t tick, Deliver&& deliver) {
        const auto events = sequence_.events();
        next_ = 0;
        for (; next_ < events.size() && events[next_].tick < tick; ++next_)
            if (setsChannelState(events[next_]))
                deliver(events[next_]);
        frame_ = sequence_.tickToFrame(tick, sampleRate_);
        findNextDueFrame();
    }

    // Plays frames output frames: render(count) for each stretch between events, and
    // deliver(event) for each event due, in order, just before the frame it falls due. The
    // counts rendered add up to frames; an event due on the frame after the last is delivered
    // by the next call.
    template <class Deliver, class Render>
    void play(int frames, Deliver&& deliver, Render&& render) {
        const auto events = sequence_.events();
        const int64_t stop = frame_ + frames;
        while (frame_ < stop) {
            for (; next_ < events.size() && nextDueFrame_ <= frame_; findNextDueFrame())
                deliver(events[next_++]);
            const int64_t until = next_ < events.size() ? std::min(stop, nextDueFrame_) : stop;
            render(int(until - frame_));
            frame_ = until;
        }
    }

    // The last tick whose frame has been played (0 before any), at most the end's.
    uint32_t tick() const;
    // Whether the frame of the end has been played, and with it every event: tick() is then
    // the end tick.
    bool ended() const;

private:
    static bool setsChannelState(const MidiEvent& event);
    // Sets nextDueFrame_ to the frame of the event at next_, if any.
    void findNextDueFrame();

    const MidiSequence& sequence_;
    int sampleRate_;
    int64_t frame_ = 0;        // the frames played since the sequence's start
    size_t next_ = 0;          // the event to deliver next
    int64_t nextDueFrame_ = 0; // the frame it falls due
    int64_t endFrame_;
};

} // namespace mci32
