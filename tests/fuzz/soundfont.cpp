// SPDX-License-Identifier: GPL-3.0-or-later
// The SoundFont reader, and the synthesizer over what it accepts: every preset and region a
// note may look up, their samples read, and a few notes rendered on every channel.

#include "soundfont.h"
#include "scratch_file.h"
#include "synthesizer.h"

#include <array>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mci32::synth;
    auto font = SoundFont::open(fuzz::writeScratch("font.sf2", data, size));
    if (!font)
        return 0;
    std::vector<Region> regions;
    std::vector<bool> used(font->samples().size());
    for (int bank : {0, 128})
        for (int program = 0; program < 128; ++program)
            if (const auto preset = font->findPreset(bank, program)) {
                font->markSamples(*preset, used);
                for (int key : {0, 60, 127})
                    font->regions(*preset, key, 100, regions);
            }
    for (const Region& region : regions)
        if (region.sample >= font->samples().size())
            std::abort();

    // Two programs on the melodic channels, the percussion on channel 10, notes held and let go.
    std::vector<mci32::MidiEvent> events;
    for (uint8_t channel = 0; channel < 16; ++channel) {
        events.push_back({0, uint8_t(0xc0 | channel), uint8_t(channel * 8), 0});
        events.push_back({0, uint8_t(0x90 | channel), uint8_t(36 + channel * 5), 100});
    }
    Synthesizer synth(std::move(*font), 22050);
    if (!synth.prepare(events))
        return 0;
    std::array<int16_t, 2 * 1024> out;
    for (const auto& event : events)
        synth.handle(event);
    synth.render(out.data(), 1024);
    for (uint8_t channel = 0; channel < 16; ++channel)
        synth.handle({0, uint8_t(0x80 | channel), uint8_t(36 + channel * 5), 0});
    synth.render(out.data(), 1024);
    return 0;
}
