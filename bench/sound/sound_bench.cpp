// How fast the control answers: from a card sound's "Play" to its first sound in the
// recorded output, and a reload ("Close", "Open") of the music after the first one; and how
// long the audio engine takes to start behind the first control.
#include "testkit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace std::chrono;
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
    std::vector<double> latencies;
    for (int run = 0; run < kRuns; ++run) {
        // Silence first, so the first sound found is this run's.
        music->setCommand("Stop");
        waitFor(300ms);
        const int64_t mark = recorder.now();
        start = steady_clock::now();
        card->setCommand("Play");
        card->setFrom(0);
        const int64_t onset = recorder.firstSound(mark, mark + recorder.framesIn(200ms));
        if (onset < 0) {
            std::printf("run %d: the card sound was not heard\n", run);
            return 1;
        }
        latencies.push_back(msSince(start, recorder.mixedAt(onset)));
        music->setFrom(0);
        music->setCommand("Play");
        waitFor(200ms);
    }
    report("card Play to its first sound", latencies, 30);
    return 0;
}
