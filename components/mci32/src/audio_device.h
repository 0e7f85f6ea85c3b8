// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QTimer;

namespace mci32 {

// What plays in the device's output. The device mixes on SDL's audio thread with
// AudioDevice::mixMutex() held: first the music, which writes over the silence it is given,
// then every sound, each adding itself to what is there.
class MusicSource {
public:
    virtual void render(int16_t* stereo, int frames) = 0;

protected:
    ~MusicSource() = default;
};

class SoundSource {
public:
    virtual void mixInto(int16_t* stereo, int frames) = 0;

protected:
    ~SoundSource() = default;
};

// The process's one audio output, opened at first use (by AudioStartup's worker) and shared
// by every control: 16-bit stereo at output_format's rate, one music at a time and any number
// of sounds over it. Without a usable sound device it runs on SDL's dummy driver, so playback
// takes the same time, silently.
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

    // GUI thread only. use() opens the output if it is closed, for what is done next; it
    // closes again kIdleClose later unless held. A player holds it while it plays, and
    // releases it when it stops, pauses or ends.
    void use();
    void hold();
    void release();

    // The music has one source at a time: false while another one holds it.
    bool claimMusic(MusicSource* source);
    void releaseMusic(MusicSource* source);
    // Sounds are mixed from when they are added until they are removed.
    void addSound(SoundSource* sound);
    void removeSound(SoundSource* sound);

    // Held while the output mixes: hold it to change anything that the sources read there.
    std::mutex& mixMutex() { return mixMutex_; }

private:
    AudioDevice();
    static void mix(void* self, uint8_t* stream, int length);
    bool openOutput();
    void closeWhenIdle();

    bool usable_ = false;
    bool running_ = false;
    uint32_t output_ = 0; // SDL's id of the open output
    int holds_ = 0;
    std::unique_ptr<QTimer> idle_; // made on the GUI thread, at its first use
    int frequency_ = 0;
    std::mutex mixMutex_;
    MusicSource* music_ = nullptr;
    std::vector<SoundSource*> sounds_;
};

} // namespace mci32
