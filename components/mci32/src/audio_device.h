// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QTimer;

namespace mci32 {

// What plays in the device's music stream. render() runs on SDL's audio thread with
// AudioDevice::musicMutex() held and writes over the silence it is given.
class MusicSource {
public:
    virtual void render(int16_t* stereo, int frames) = 0;

protected:
    ~MusicSource() = default;
};

// The process's one audio output, opened at first use (by AudioStartup's worker) and shared
// by every control: 16-bit stereo, wave sounds on mixer channels, MIDI through the music hook.
// Without a usable sound device it runs on SDL's dummy driver, so playback takes the same time,
// silently.
//
// SDL's audio thread wakes up for every buffer, paused or not, so a still program would
// still make forty-three wake-ups a second. The output therefore closes once nothing has
// held it for kIdleClose, and opens again, in about a millisecond, when something is to play.
class AudioDevice {
public:
    static constexpr int kIdleCloseMs = 500;

    static AudioDevice& instance();

    // Whether there is an output at all; it may be closed for idleness meanwhile.
    bool isUsable() const { return usable_; }
    // Whether the output runs now: for tests.
    bool isRunning() const { return running_; }
    int frequency() const { return frequency_; }

    // GUI thread only. use() opens the output if it is closed, for what is done next, such
    // as loading a sound in its format; it closes again kIdleClose later unless held. A
    // player holds it while it plays, and releases it when it stops, pauses or ends.
    void use();
    void hold();
    void release();

    // A mixer channel for the caller alone, or -1 without a device.
    int acquireChannel();
    void releaseChannel(int channel);

    // The music stream has one source at a time: false while another one holds it.
    bool claimMusic(MusicSource* source);
    void releaseMusic(MusicSource* source);
    // Held while the music renders: hold it to change anything that render() reads.
    std::mutex& musicMutex() { return musicMutex_; }

private:
    AudioDevice();
    static void mixMusic(void* self, uint8_t* stream, int length);
    bool openOutput();
    void closeWhenIdle();

    bool usable_ = false;
    bool running_ = false;
    int holds_ = 0;
    std::unique_ptr<QTimer> idle_; // made on the GUI thread, at its first use
    int frequency_ = 0;
    std::vector<bool> channelsInUse_;
    std::mutex musicMutex_;
    MusicSource* music_ = nullptr;
};

} // namespace mci32
