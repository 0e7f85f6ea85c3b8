// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/win_rates.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvenare::analysis {

WinCounts playGames(PlayerKind player, uint64_t games, uint64_t seed, unsigned threads,
                    const Budget& budget, const std::function<void(uint64_t)>& progress) {
    std::atomic<uint64_t> nextGame{0};
    std::atomic<uint64_t> done{0};
    std::mutex merge;
    WinCounts total;
    total.games = games;
    auto work = [&] {
        WinCounts mine;
        for (uint64_t game; (game = nextGame++) < games;) {
            Chance chance = gameChance(seed, game);
            const GameResult result = playGame(player, chance, budget);
            ++mine.wonAtDeal[result.wonAtDeal];
            mine.unsureDeals += result.unsureDeals;
            ++done;
        }
        const std::lock_guard lock(merge);
        for (int deal = 0; deal <= 3; ++deal)
            total.wonAtDeal[deal] += mine.wonAtDeal[deal];
        total.unsureDeals += mine.unsureDeals;
    };
    std::vector<std::jthread> workers;
    // Where the machine allows fewer threads, those that started play all the games; where it
    // allows none, this one does.
    try {
        for (unsigned t = 0; t < std::max(threads, 1u); ++t)
            workers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    if (workers.empty())
        work();
    while (done < games) {
        progress(done);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    workers.clear();
    progress(games);
    return total;
}

Interval wilson(uint64_t successes, uint64_t trials) {
    constexpr double z = 1.959963984540054;
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double scale = 1 + z * z / n;
    const double centre = (p + z * z / (2 * n)) / scale;
    const double half = z / scale * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {centre - half, centre + half};
}

} // namespace tolvenare::analysis
