// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth_test_support.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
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

int16_t timecents(double seconds) {
    return int16_t(std::lround(1200 * std::log2(seconds)));
}

std::vector<int16_t> frames(const std::vector<int16_t>& stereo, size_t from, size_t to) {
    return {stereo.begin() + std::ptrdiff_t(2 * from), stereo.begin() + std::ptrdiff_t(2 * to)};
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

Tone fitTone(const std::vector<int16_t>& stereo, double hz, int side) {
    // Normal equations of x = a cos + b sin + c, solved by Cramer's rule.
    const size_t frames = stereo.size() / 2;
    std::vector<std::array<double, 3>> basis(frames);
    std::array<std::array<double, 3>, 3> m{};
    std::array<double, 3> v{};
    for (size_t i = 0; i < frames; ++i) {
        double phase = 2 * std::numbers::pi * hz * double(i) / kRate;
        basis[i] = {std::cos(phase), std::sin(phase), 1};
        double x = stereo[2 * i + size_t(side)];
        for (size_t r = 0; r < 3; ++r) {
            v[r] += basis[i][r] * x;
            for (size_t c = 0; c < 3; ++c)
                m[r][c] += basis[i][r] * basis[i][c];
        }
    }
    auto det = [](const std::array<std::array<double, 3>, 3>& a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    std::array<double, 3> fit{};
    for (size_t k = 0; k < 3; ++k) {
        auto replaced = m;
        for (size_t r = 0; r < 3; ++r)
            replaced[r][k] = v[r];
        fit[k] = det(replaced) / det(m);
    }
    double residual = 0;
    for (size_t i = 0; i < frames; ++i) {
        double e =
            stereo[2 * i + size_t(side)] - fit[0] * basis[i][0] - fit[1] * basis[i][1] - fit[2];
        residual += e * e;
    }
    double amplitude = std::hypot(fit[0], fit[1]);
    return {amplitude,
            decibels(std::sqrt(residual / double(frames)) / (amplitude / std::numbers::sqrt2))};
}

std::string nameOf(std::string what) {
    for (char& c : what)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return what;
}

} // namespace mci32::synth::test
