// SPDX-License-Identifier: GPL-3.0-or-later
// The solver on a fixed set of seeded first deals and on the third deals the greedy player
// reaches: shares won and decided within each budget, and positions per second. Every search
// runs on one thread; --jobs runs that many searches side by side (see README.md).

#include "analysis/players.h"
#include "analysis/solver.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

using namespace tolvenare::analysis;

namespace {

struct Run {
    Verdict verdict;
    double ms;
    uint64_t positions;
};

std::vector<Run> solveAll(const std::vector<Board>& boards, const Budget& budget, unsigned jobs) {
    std::vector<Run> runs(boards.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < boards.size();) {
            const Solution s = solve(boards[i], budget, Aim::verdict);
            runs[i] = {s.verdict, s.ms, s.positions};
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back(work);
    return runs;
}

// Each budget is a run of its own: the solver shares its time among its stages by the budget.
void report(const char* title, const std::vector<Board>& boards, const std::vector<int>& budgetsMs,
            std::size_t memoryBytes, unsigned jobs) {
    std::printf("%s (%zu positions)\n", title, boards.size());
    std::printf("%10s %9s %9s %12s %14s %10s\n", "budget", "won", "decided", "unwinnable",
                "positions/s", "slowest");
    for (int budget : budgetsMs) {
        const auto runs = solveAll(boards, {std::chrono::milliseconds(budget), memoryBytes}, jobs);
        size_t won = 0;
        size_t lost = 0;
        double positions = 0;
        double seconds = 0;
        double slowest = 0;
        for (const Run& run : runs) {
            won += run.verdict == Verdict::winnable;
            lost += run.verdict == Verdict::unwinnable;
            positions += static_cast<double>(run.positions);
            seconds += run.ms / 1000;
            slowest = std::max(slowest, run.ms);
        }
        const double n = static_cast<double>(runs.size());
        std::printf("%8d ms %8.1f%% %8.1f%% %11.1f%% %14.0f %7.0f ms\n", budget, 100.0 * won / n,
                    100.0 * (won + lost) / n, 100.0 * lost / n, positions / seconds, slowest);
        std::fflush(stdout);
    }
    std::printf("\n");
}

uint64_t option(int argc, char** argv, std::string_view name, uint64_t fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) {
            uint64_t value = fallback;
            std::from_chars(argv[i + 1], argv[i + 1] + std::strlen(argv[i + 1]), value);
            return value;
        }
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    const uint64_t deals = option(argc, argv, "--deals", 1000);
    const uint64_t seed = option(argc, argv, "--seed", 1);
    const int maxMs = static_cast<int>(option(argc, argv, "--max-ms", 10000));
    const auto jobs = static_cast<unsigned>(option(argc, argv, "--jobs", 1));
    const Budget budget{std::chrono::milliseconds(maxMs),
                        static_cast<std::size_t>(option(argc, argv, "--memory-mb", 512)) << 20};
    std::printf("seed %llu, %u search(es) at a time, %zu MB each\n\n",
                static_cast<unsigned long long>(seed), jobs, budget.memoryBytes >> 20);

    std::vector<Board> first;
    std::vector<Board> third;
    for (uint64_t i = 0; first.size() < deals || third.size() < deals; ++i) {
        Chance chance = gameChance(seed, i);
        Board board = dealFirst(chance);
        if (first.size() < deals)
            first.push_back(board);
        // The greedy player's first two deals; a game it wins there gives no third deal.
        bool won = false;
        for (int deal = 1; deal <= 2 && !won; ++deal) {
            playDeal(PlayerKind::greedy, board, chance, {});
            won = board.won();
            reshuffle(board, chance);
        }
        if (!won && third.size() < deals)
            third.push_back(board);
    }

    std::vector<int> budgets;
    for (int b : {10, 100, 1000, 10000})
        if (b <= maxMs)
            budgets.push_back(b);
    report("first deals", first, budgets, budget.memoryBytes, jobs);
    report("third deals after two lost by the greedy player", third, {std::min(maxMs, 1000)},
           budget.memoryBytes, jobs);
}
