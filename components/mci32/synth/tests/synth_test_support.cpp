// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth_test_support.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace mci32::synth::test {

namespace {

SoundFont openFont(const std::string& path) {
    std::optional<SoundFont> opened = SoundFont::open(path);
    if (!opened)
        throw std::runtime_error("test font refused");
    return *opened;
}

} // namespace

Player::Player(const TestFont& font) : file_(font.bytes()), synth(openFont(file_.path()), kRate) {}

void Player::play(const std::vector<MidiEvent>& events) {
    if (!synth.prepare(events))
        throw std::runtime_error("prepare failed");
    for (const MidiEvent& event : events)
        synth.handle(event);
}

std::vector<int16_t> Player::render(double seconds) {
    int frames = int(seconds * kRate);
    std::vector<int16_t> out(2 * size_t(frames));
    synth.render(out.data(), frames);
    return out;
}

double frequency(const std::vector<int16_t>& stereo, int side) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 2 + size_t(side); i < stereo.size(); i += 2) {
        double before = stereo[i - 2], now = stereo[i];
        if (before < 0 && now >= 0) {
            double at = double(i / 2) - 1 + (-before) / (now - before);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * kRate / (last - first);
}

double rms(const std::vector<int16_t>& stereo, int side, size_t from, size_t to) {
    if (to == 0)
        to = stereo.size() / 2;
    double sum = 0;
    for (size_t frame = from; frame < to; ++frame)
        sum += double(stereo[2 * frame + size_t(side)]) * stereo[2 * frame + size_t(side)];
    return std::sqrt(sum / double(to - from));
}

double decibels(double ratio) {
    return 20 * std::log10(ratio);
}

std::string nameOf(std::string what) {
    for (char& c : what)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return what;
}

} // namespace mci32::synth::test
