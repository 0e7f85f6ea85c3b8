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

    // At most this many events are delivered by one play(): those left over fall due late,
    // in the next calls, so that a file crowded with events costs late notes rather than a
    // render that overruns its buffer.
    static constexpr int kMaxEventsPerPlay = 1024;

    // Starts over at tick, its frame becoming the position. The next plays first deliver every
    // event before tick that sets a channel's state (program, controller, pitch bend, channel
    // pressure), never a note, so that what follows sounds as it would have; then the events
    // from the first at or after tick on.
    void seek(uint32_t tick);

    // Plays frames output frames: render(count) for each stretch between events, and
    // deliver(event) for each event due, in order, just before the frame it falls due, or as
    // soon after as kMaxEventsPerPlay allows. The counts rendered add up to frames; an event
    // due on the frame after the last is delivered by the next call.
    template <class Deliver, class Render>
    void play(int frames, Deliver&& deliver, Render&& render) {
        const auto events = sequence_.events();
        int budget = kMaxEventsPerPlay;
        for (; replay_ < replayEnd_ && budget > 0; ++replay_)
            if (setsChannelState(events[replay_])) {
                deliver(events[replay_]);
                --budget;
            }
        const int64_t stop = frame_ + frames;
        while (frame_ < stop) {
            if (replay_ == replayEnd_)
                for (; next_ < events.size() && nextDueFrame_ <= frame_ && budget > 0;
                     --budget, findNextDueFrame())
                    deliver(events[next_++]);
            // Once the budget is spent, the rest of the call only renders.
            const bool more = budget > 0 && replay_ == replayEnd_ && next_ < events.size();
            const int64_t until = more ? std::min(stop, nextDueFrame_) : stop;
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
    size_t replay_ = 0;        // the next event before the start to look at
    size_t replayEnd_ = 0;     // the first event at or after the start
    size_t next_ = 0;          // the event to deliver next
    int64_t nextDueFrame_ = 0; // the frame it falls due
    int64_t endFrame_;
};

} // namespace mci32
