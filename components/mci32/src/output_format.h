// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The format the audio output is always opened in, 16-bit stereo: also what the test kit's
// recorder reads back.
namespace mci32::output_format {

// Half the CD rate halves the synthesizer's work; the card sound is recorded at this rate,
// and the tunes lose only overtones above 11 kHz.
constexpr int kFrequency = 22050;
// 512 frames, about 23 ms. While the music plays, the audio thread wakes up for every buffer,
// and those wake-ups cost as much as the synthesis: longer buffers would save more, but a
// card sound starts within about one buffer of its "Play", and must within 30 ms.
constexpr int kBufferFrames = 512;
constexpr int kFrameBytes = 4;

} // namespace mci32::output_format
