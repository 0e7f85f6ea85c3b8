#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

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
class AudioDevice {
public:
    static AudioDevice& instance();

    bool isOpen() const { return open_; }
    int frequency() const { return frequency_; }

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

    bool open_ = false;
    int frequency_ = 0;
    std::vector<bool> channelsInUse_;
    std::mutex musicMutex_;
    MusicSource* music_ = nullptr;
};

} // namespace mci32
