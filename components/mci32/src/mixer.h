// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace mci32 {

// What plays in the mix, on whatever thread calls Mixer::mix(), with the mixer's lock held:
// first the music, which writes over the silence it is given, then every sound, each adding
// itself to what is there. After each mix, with the lock released, every source reports what
// that mix changed (report() may allocate; the mix must not): the source is not removed
// meanwhile.
class Source {
public:
    virtual void report() = 0;

protected:
    ~Source() = default;
};

class MusicSource : public Source {
public:
    virtual void render(int16_t* stereo, int frames) = 0;

protected:
    ~MusicSource() = default;
};

class SoundSource : public Source {
public:
    virtual void mixInto(int16_t* stereo, int frames) = 0;

protected:
    ~SoundSource() = default;
};

// The sum of what plays, 16-bit stereo at one rate: one music at a time and any number of
// sounds over it. Whoever needs sound pulls it with mix(): the output over SDL from its
// callback, tests in simulated time. Nothing here reads a file or allocates under the lock.
//
// A sound is never cut between one sample and the next: a source that falls silent at once
// (a stop, a pause, a restart, a close) hands its next kFadeFrames to fadeOut(), which plays
// them falling to silence whatever becomes of the source, and a source that starts in the
// middle of its sound rises over kFadeFrames (fadeInGain()).
class Mixer {
public:
    static constexpr int kFadeFrames = 110; // 5 ms at the output's rate

    explicit Mixer(int frequency) : frequency_(frequency) {}

    int frequency() const { return frequency_; }

    // Fills frames stereo frames with what plays, then has the sources report.
    void mix(int16_t* stereo, int frames);

    // Held while mix() runs: hold it to change anything that the sources read there.
    std::mutex& mutex() { return mutex_; }

    // The GUI thread's: the music has one source at a time, false while another holds it.
    bool claimMusic(MusicSource* source);
    void releaseMusic(MusicSource* source);
    // Sounds are mixed from when they are added until they are removed.
    void addSound(SoundSource* sound);
    void removeSound(SoundSource* sound);

    // With mutex() held: render(stereo, count) writes (or adds to silence) what the source
    // would play next, which the next mix() plays fading out, over anything else fading.
    template <class Render> void fadeOut(Render&& render) {
        std::array<int16_t, 2 * kFadeFrames> next{};
        render(next.data(), kFadeFrames);
        addToFade(next.data());
    }

    // The gain of the frame that many frames into a start that fades in.
    static float fadeInGain(int frame) {
        return frame >= kFadeFrames ? 1.0f : float(frame + 1) / (kFadeFrames + 1);
    }

private:
    void addToFade(const int16_t* stereo);

    const int frequency_;
    std::mutex mutex_;
    // Held by mix() throughout, reports included, and to change the sources: taken before
    // mutex_, never while holding it.
    std::mutex sourcesMutex_;
    MusicSource* music_ = nullptr;
    std::vector<SoundSource*> sounds_;
    // What fades out, from fadeAt_ on: at most kFadeFrames frames.
    std::array<int32_t, 2 * kFadeFrames> fade_{};
    int fadeAt_ = kFadeFrames;
};

} // namespace mci32
