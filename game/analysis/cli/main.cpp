// SPDX-License-Identifier: GPL-3.0-or-later
// tolvenare-analisi: can the current deal be won? Reads a position (4 lines of 11 card numbers,
// 0 for an empty cell) and answers vincibile, non vincibile or incerto; with --stats it plays
// whole games and prints the win rates.

#include "analysis/solver.h"
#include "analysis/win_rates.h"
#include "clipboard.h"
#include "progress_bar.h"
#include "rules/position_text.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

using namespace tolvenare;
using namespace tolvenare::analysis;

namespace {

// Exit statuses.
constexpr int kWinnable = 0;
constexpr int kUnwinnable = 1;
constexpr int kUnknown = 2;
constexpr int kBadInput = 3;

constexpr const char* kUsage =
    "uso: tolvenare-analisi [--json] [--budget-ms N] [--memory-mb N] [--clipboard] < posizione\n"
    "     tolvenare-analisi --stats N [--player random|greedy|strong] [--seed S] "
    "[--threads T]\n"
    "                       [--budget-ms N] [--memory-mb N]\n";

struct Options {
    bool json = false;
    bool clipboard = false;
    Budget budget;
    uint64_t memoryMb = 512;
    std::optional<uint64_t> stats;
    PlayerKind player = PlayerKind::greedy;
    uint64_t seed = 1;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
};

[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "tolvenare-analisi: %s\n%s", message.c_str(), kUsage);
    std::exit(kBadInput);
}

uint64_t number(std::string_view option, const char* text) {
    uint64_t value = 0;
    const std::string_view digits = text == nullptr ? "" : text;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        refuse(std::string(option) + " vuole un numero intero non negativo");
    return value;
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&] { return number(arg, i + 1 < argc ? argv[++i] : nullptr); };
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--clipboard") {
            options.clipboard = true;
        } else if (arg == "--budget-ms") {
            options.budget.time = std::chrono::milliseconds(value());
        } else if (arg == "--memory-mb") {
            options.memoryMb = value();
        } else if (arg == "--stats") {
            options.stats = value();
        } else if (arg == "--seed") {
            options.seed = value();
        } else if (arg == "--threads") {
            options.threads = static_cast<unsigned>(std::max<uint64_t>(1, value()));
        } else if (arg == "--player") {
            const std::string_view name = i + 1 < argc ? argv[++i] : "";
            if (name == "random")
                options.player = PlayerKind::random;
            else if (name == "greedy")
                options.player = PlayerKind::greedy;
            else if (name == "strong")
                options.player = PlayerKind::strong;
            else
                refuse("--player vuole random, greedy o strong");
        } else {
            refuse("opzione sconosciuta: " + std::string(arg));
        }
    }
    options.budget.memoryBytes = static_cast<std::size_t>(options.memoryMb) << 20;
    return options;
}

std::string percent(uint64_t won, uint64_t games) {
    const Interval interval = wilson(won, games);
    char text[80];
    std::snprintf(text, sizeof text, "%.2f %% [%.2f %%, %.2f %%]",
                  100.0 * static_cast<double>(won) / static_cast<double>(games), 100 * interval.low,
                  100 * interval.high);
    return text;
}

int runStats(const Options& options) {
    const uint64_t games = *options.stats;
    if (games == 0)
        refuse("--stats vuole almeno una partita");
    // Each game's solver gets its share of the memory, so that the run stays within the limit.
    Budget budget = options.budget;
    budget.memoryBytes /= options.threads;
    std::atomic<uint64_t> done{0};
    WinCounts counts;
    {
        const ProgressBar bar(
            [&] { return static_cast<double>(done) / static_cast<double>(games); });
        counts = playGames(options.player, games, options.seed, options.threads, budget,
                           [&](uint64_t n) { done = n; });
    }
    const char* names[] = {"random", "greedy", "strong"};
    std::printf("giocatore %s, %llu partite, seme %llu\n", names[static_cast<int>(options.player)],
                static_cast<unsigned long long>(games),
                static_cast<unsigned long long>(options.seed));
    const uint64_t first = counts.wonAtDeal[1];
    const uint64_t second = first + counts.wonAtDeal[2];
    const uint64_t all = second + counts.wonAtDeal[3];
    std::printf("vinte al 1° tentativo:       %s\n", percent(first, games).c_str());
    std::printf("vinte entro il 2° tentativo: %s\n", percent(second, games).c_str());
    std::printf("vinte in tutto:              %s\n", percent(all, games).c_str());
    if (counts.unsureDeals > 0)
        std::printf("tentativi senza verdetto entro il budget: %llu\n",
                    static_cast<unsigned long long>(counts.unsureDeals));
    return 0;
}

int runSolve(const Options& options) {
    std::string text;
    if (options.clipboard) {
        const auto clipboard = clipboardText();
        if (!clipboard) {
            std::fprintf(stderr, "tolvenare-analisi: nessuno schermo (X11 o Wayland) da cui "
                                 "leggere gli appunti\n");
            return kBadInput;
        }
        text = *clipboard;
    } else {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    }
    const ParsedPosition position = parsePosition(text);
    if (!position.rows) {
        const ParseError& e = position.error;
        std::fprintf(stderr, "tolvenare-analisi: riga %d, colonna %d: %s\n", e.line, e.column,
                     e.message.c_str());
        return kBadInput;
    }

    const auto began = std::chrono::steady_clock::now();
    Solution solution;
    {
        const ProgressBar bar([&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - began) /
                   std::chrono::duration<double>(options.budget.time);
        });
        solution = solve(Board::fromRows(*position.rows), options.budget, Aim::verdict);
    }

    std::string clicks;
    for (int8_t card : solution.clicks)
        clicks += (clicks.empty() ? "" : options.json ? "," : " ") + std::to_string(card);
    if (options.json) {
        const char* verdicts[] = {"winnable", "unwinnable", "unknown"};
        std::printf("{\"verdict\": \"%s\", \"clicks\": [%s], \"positions\": %llu, \"ms\": %.0f}\n",
                    verdicts[static_cast<int>(solution.verdict)], clicks.c_str(),
                    static_cast<unsigned long long>(solution.positions), solution.ms);
    } else if (solution.verdict == Verdict::winnable) {
        std::printf("vincibile\n%s\n", clicks.c_str());
    } else {
        std::printf("%s\n", solution.verdict == Verdict::unwinnable ? "non vincibile" : "incerto");
    }
    switch (solution.verdict) {
    case Verdict::winnable:
        return kWinnable;
    case Verdict::unwinnable:
        return kUnwinnable;
    case Verdict::unknown:
        break;
    }
    return kUnknown;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    return options.stats ? runStats(options) : runSolve(options);
}
