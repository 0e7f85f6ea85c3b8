// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Many games played side by side, counted by the deal that won them.

#include "analysis/players.h"

#include <cstdint>
#include <functional>

namespace tolvenare::analysis {

struct WinCounts {
    uint64_t games = 0;
    std::array<uint64_t, 4> wonAtDeal{}; // [0] lost, [1..3] won at that deal
    uint64_t unsureDeals = 0;
};

// Plays games 0..games-1 of the seed on `threads` threads; the counts depend on the seed alone
// (and, for the strong player, on no deal running out of budget). `progress` is called from
// the calling thread now and then with the games done so far.
WinCounts playGames(PlayerKind player, uint64_t games, uint64_t seed, unsigned threads,
                    const Budget& budget, const std::function<void(uint64_t)>& progress);

struct Interval {
    double low;
    double high;
};

// The 95 % Wilson score interval of `successes` in `trials`.
Interval wilson(uint64_t successes, uint64_t trials);

} // namespace tolvenare::analysis
