// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_bar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

namespace tolvenare::analysis {

namespace {

void draw(double fraction) {
    constexpr int kWidth = 40;
    fraction = std::clamp(fraction, 0.0, 1.0);
    const int filled = static_cast<int>(fraction * kWidth);
    const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    std::fprintf(stderr, "\r[%s] %3d %%", bar.c_str(), static_cast<int>(fraction * 100));
    std::fflush(stderr);
}

} // namespace

ProgressBar::ProgressBar(std::function<double()> fraction) {
    auto drawing = [fraction = std::move(fraction)](std::stop_token stop) {
        using namespace std::chrono;
        const auto shownFrom = steady_clock::now() + seconds(1);
        bool drawn = false;
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(milliseconds(100));
            if (steady_clock::now() < shownFrom)
                continue;
            draw(fraction());
            drawn = true;
        }
        if (drawn) {
            draw(fraction());
            std::fputc('\n', stderr);
        }
    };
    // The bar is a nicety: where the machine gives no thread for it, the run goes on without.
    try {
        drawer_ = std::jthread(std::move(drawing));
    } catch (const std::system_error&) {
    }
}

} // namespace tolvenare::analysis
