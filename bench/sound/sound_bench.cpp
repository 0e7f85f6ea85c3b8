// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the control answers: from a card sound's "Play" to its first sound in the
// recorded output, and a reload ("Close", "Open") of the music after the first one; and how
// long the audio engine takes to start behind the first control. The card sound is measured
// while the output is still open after a sound, and once it has closed for idleness.
#include "testkit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace std::chrono;
using mci32::MMControl;
using namespace mci32::testkit;

namespace {

void report(const char* what, std::vector<double> ms, double limit) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s runs %zu  median %6.2f ms  worst %6.2f ms  (limit %.0f ms)\n", what,
                ms.size(), ms[ms.size() / 2], ms.back(), limit);
}

double msSince(steady_clock::time_point start, steady_clock::time_point end) {
    return duration<double, std::milli>(end - start).count();
}

// A card sound's "Play" to its first sound in the recorded output, added to ms; false if it
// was not heard. Run it in silence, so the first sound found is this one.
bool measureCard(const Recorder& recorder, MMControl& card, std::vector<double>& ms) {
    const int64_t mark = recorder.now();
    const auto start = steady_clock::now();
    card.setCommand("Play");
    card.setFrom(0);
    const int64_t onset = recorder.firstSound(mark, mark + recorder.framesIn(200ms));
    if (onset < 0) {
        std::printf("run %zu: the card sound was not heard\n", ms.size());
        return false;
    }
    ms.push_back(msSince(start, recorder.mixedAt(onset)));
    return true;
}

void restartMusic(MMControl& music) {
    music.setFrom(0);
    music.setCommand("Play");
    waitFor(200ms);
}

} // namespace

int main() {
    constexpr int kRuns = 20;
    Recorder recorder;
    auto window = makeWindow();
    // The audio engine starts in the background once the controls are on screen, as in the
    // game's window; the first "Open" waits for it without holding up the caller.
    const auto created = steady_clock::now();
    auto* music = makeControl(window.get());
    auto* card = makeControl(window.get());
    music->setGeometry(0, 0, 423, 39);
    window->show();
    music->setDeviceType("sequencer");
    music->setFileName(SOUNDS_DIR "/10carte.mid");
    auto start = steady_clock::now();
    music->setCommand("Open");
    std::printf("%-34s %6.2f ms\n", "first Open of the music", msSince(start, steady_clock::now()));
    if (!waitUntilOpened(*music)) {
        std::printf("the music did not open\n");
        return 1;
    }
    std::printf("%-34s %6.2f ms\n", "controls made to the music open",
                msSince(created, steady_clock::now()));

    std::vector<double> opens;
    for (int run = 0; run < kRuns; ++run) {
        start = steady_clock::now();
        music->setCommand("Close");
        music->setFileName(SOUNDS_DIR "/10carte.mid");
        music->setFrom(0);
        music->setCommand("Open");
        opens.push_back(msSince(start, steady_clock::now()));
        if (music->length() == 0) {
            std::printf("the music did not open\n");
            return 1;
        }
    }
    report("Close + Open of the music", opens, 5);

    card->setDeviceType("WaveAudio");
    card->setFileName(SOUNDS_DIR "/carta.wav");
    card->setCommand("Open");
    music->setCommand("Play");
    waitFor(500ms);
    // The output stays open for a while after the last sound; once it has closed, a card
    // sound first opens it again.
    const auto closeOutput = [&] {
        music->setCommand("Stop");
        const bool closed = waitUntil([] { return audioThreads() == 0; }, 3s);
        waitFor(100ms);
        return closed;
    };
    std::vector<double> whileOpen, afterClose;
    for (int run = 0; run < kRuns; ++run) {
        music->setCommand("Stop");
        waitFor(300ms);
        if (!measureCard(recorder, *card, whileOpen))
            return 1;
        restartMusic(*music);
        if (!closeOutput()) {
            std::printf("run %d: the output did not close\n", run);
            return 1;
        }
        if (!measureCard(recorder, *card, afterClose))
            return 1;
        restartMusic(*music);
    }
    report("card Play to its first sound", whileOpen, 30);
    report("the same, once the output closed", afterClose, 30);
    return 0;
}
