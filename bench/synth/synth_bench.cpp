// SPDX-License-Identifier: GPL-3.0-or-later
// How much the synthesizer costs for the game's tune on the system soundfont: CPU and heap of
// opening the font and preparing the tune, and CPU of rendering all of it. Given a file name,
// also writes the rendering there (raw 16-bit stereo at 22050 Hz).
#include "tune.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

size_t heapInUse() {
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char** argv) {
    using namespace mci32::synth;
    constexpr int kRate = 22050;
    const char* fontPath = "/usr/share/sounds/sf2/default-GM.sf2";
    mci32::MidiSequence tune = test::backgroundTune();

    size_t heapBefore = heapInUse();
    double start = cpuSeconds();
    std::optional<SoundFont> font = SoundFont::open(fontPath);
    if (!font) {
        std::fprintf(stderr, "cannot open %s\n", fontPath);
        return 1;
    }
    Synthesizer synth(std::move(*font), kRate);
    if (!synth.prepare(tune.events())) {
        std::fprintf(stderr, "cannot read the samples\n");
        return 1;
    }
    double prepared = cpuSeconds();
    size_t heap = heapInUse() - heapBefore;

    std::vector<int16_t> out = test::renderSequence(synth, tune, kRate);
    double rendered = cpuSeconds();

    std::printf("open + prepare: %.2f ms CPU, heap %.2f MB (samples %.2f MB)\n",
                (prepared - start) * 1e3, heap / 1048576.0, synth.sampleBytes() / 1048576.0);
    std::printf("render %.1f s of music: %.1f ms CPU\n", double(out.size()) / 2 / kRate,
                (rendered - prepared) * 1e3);
    if (argc > 1)
        std::ofstream(argv[1], std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(2 * out.size()));
    return 0;
}
