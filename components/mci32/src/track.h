// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace mci32 {

// One opened file on its device. Times are milliseconds from the beginning of the file.
class Track {
public:
    virtual ~Track() = default;

    // Plays from that point, cutting short whatever this track was playing.
    virtual void start(int32_t fromMs) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Silences the track; its position stays where it was.
    virtual void stop() = 0;

    virtual int32_t position() const = 0;
    // At least 1, so that a track that has not played to its end is never at its length.
    virtual int32_t length() const = 0;
    // Whether the last start has played on to the end of the file, and that end has gone to
    // the output.
    virtual bool ended() const = 0;
    // Whether the track still sends sound to the output: from a start until a stop, a pause,
    // or, after its end, until what it played has rung out.
    virtual bool sounding() const = 0;
};

} // namespace mci32
