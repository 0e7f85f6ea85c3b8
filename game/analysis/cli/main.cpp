// SPDX-License-Identifier: GPL-3.0-or-later
// tolvenare-analisi: can the current deal be won? Reads a position (4 lines of 11 card numbers,
// 0 for an empty cell) and answers vincibile, non vincibile or incerto; with --stats it plays
// whole games and prints the win rates.

#include "analysis/solver.h"
#include "analysis/win_rates.h"
#include "clipboard.h"
#include "progress_bar.h"
#include "rules/card.h"
#include "rules/position_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

using namespace tolvenare;
using namespace tolvenare::analysis;

namespace {

// Exit statuses.
constexpr int kWinnable = 0;
constexpr int kUnwinnable = 1;
constexpr int kUnknown = 2;
constexpr int kBadInput = 3;

// A position is four lines of 32 characters: text far longer is none, and is not read on.
constexpr std::size_t kMostInputBytes = 4096;
// The bounds of the options. Past a month a search is not bounded by its time in any sense a
// user means; a terabyte is more than a table of 2^32 positions takes; more threads than that
// only add their stacks.
constexpr uint64_t kMostBudgetMs = 30ull * 24 * 3600 * 1000;
constexpr uint64_t kMostMemoryMb = uint64_t{1} << 20;
constexpr uint64_t kMostThreads = 1024;
constexpr uint64_t kAny = std::numeric_limits<uint64_t>::max();

std::string usage() {
    return "uso: tolvenare-analisi [--json] [--budget-ms N] [--memory-mb N] < posizione\n"
           "     tolvenare-analisi --clipboard [--json] [--budget-ms N] [--memory-mb N]\n"
           "     tolvenare-analisi --stats N [--player random|greedy|strong] [--seed S]\n"
           "                       [--threads T] [--budget-ms N] [--memory-mb N]\n"
           "\n"
           "Dice se la mano in corso si può vincere senza rimescolare. La posizione è di 4 "
           "righe\n"
           "di 11 numeri di carta (da 1 a 40, 0 per una casella vuota), come la copia Ctrl+C "
           "nel gioco.\n"
           "\n"
           "  --json          un oggetto JSON invece del testo\n"
           "  --budget-ms N   il tempo della ricerca in millisecondi (10000; al più " +
           std::to_string(kMostBudgetMs) +
           ")\n"
           "  --memory-mb N   la memoria delle sue tabelle in MB (512; al più " +
           std::to_string(kMostMemoryMb) +
           ")\n"
           "  --clipboard     la posizione dagli appunti invece che dallo standard input\n"
           "  --stats N       gioca N partite intere e stampa le percentuali di vittoria\n"
           "  --player P      chi gioca le partite: random, greedy (il predefinito) o strong\n"
           "  --seed S        il seme delle partite (1)\n"
           "  --threads T     quanti thread giocano (da 1 a " +
           std::to_string(kMostThreads) +
           "; predefinito: tutti i processori)\n"
           "  --help          questo aiuto\n"
           "  --version       il nome e la versione\n"
           "\n"
           "Stato d'uscita: 0 vincibile, 1 non vincibile, 2 incerto, 3 ingresso rifiutato.\n";
}

struct Options {
    bool json = false;
    bool clipboard = false;
    Budget budget;
    std::optional<uint64_t> stats;
    PlayerKind player = PlayerKind::greedy;
    uint64_t seed = 1;
    unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostThreads);
};

[[noreturn]] void refuse(const std::string& message) {
    std::fprintf(stderr, "tolvenare-analisi: %s (--help per l'uso)\n", message.c_str());
    std::exit(kBadInput);
}

uint64_t number(std::string_view option, const char* text, uint64_t least, uint64_t most) {
    uint64_t value = 0;
    const std::string_view digits = text == nullptr ? "" : text;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        value < least || value > most)
        refuse(std::string(option) + " vuole un numero intero da " + std::to_string(least) + " a " +
               std::to_string(most));
    return value;
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](uint64_t least, uint64_t most) {
            return number(arg, i + 1 < argc ? argv[++i] : nullptr, least, most);
        };
        if (arg == "--help") {
            std::fputs(usage().c_str(), stdout);
            std::exit(0);
        } else if (arg == "--version") {
            std::puts("tolvenare-analisi " TOLVENARE_VERSION);
            std::exit(0);
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--clipboard") {
            options.clipboard = true;
        } else if (arg == "--budget-ms") {
            options.budget.time = std::chrono::milliseconds(value(0, kMostBudgetMs));
        } else if (arg == "--memory-mb") {
            options.budget.memoryBytes = static_cast<std::size_t>(value(0, kMostMemoryMb)) << 20;
        } else if (arg == "--stats") {
            options.stats = value(1, kAny);
        } else if (arg == "--seed") {
            options.seed = value(0, kAny);
        } else if (arg == "--threads") {
            options.threads = static_cast<unsigned>(value(1, kMostThreads));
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
    // A thread beyond one a game would have nothing to play.
    const unsigned threads = static_cast<unsigned>(std::min<uint64_t>(options.threads, games));
    // Each game's solver gets its share of the memory, so that the run stays within the limit.
    Budget budget = options.budget;
    budget.memoryBytes /= threads;
    std::atomic<uint64_t> done{0};
    WinCounts counts;
    {
        const ProgressBar bar(
            [&] { return static_cast<double>(done) / static_cast<double>(games); });
        counts = playGames(options.player, games, options.seed, threads, budget,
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

// Also called from a signal handler: a single write, and the end.
void clipboardFailed(const char* why) {
    constexpr std::string_view prefix = "tolvenare-analisi: ";
    char line[256];
    const std::size_t length = std::min(std::strlen(why), sizeof line - prefix.size() - 1);
    std::memcpy(line, prefix.data(), prefix.size());
    std::memcpy(line + prefix.size(), why, length);
    line[prefix.size() + length] = '\n';
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, prefix.size() + length + 1);
    _exit(kBadInput);
}

std::string readInput() {
    std::string text(kMostInputBytes + 1, '\0');
    std::cin.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::cin.gcount()));
    return text;
}

[[noreturn]] void refuseInput(int line, int column, const std::string& message) {
    std::fprintf(stderr, "tolvenare-analisi: riga %d, colonna %d: %s\n", line, column,
                 message.c_str());
    std::exit(kBadInput);
}

int runSolve(const Options& options) {
    const std::string text = options.clipboard ? clipboardText(clipboardFailed) : readInput();
    if (text.size() > kMostInputBytes) {
        const std::string_view read(text.data(), kMostInputBytes);
        const auto lineStart = read.rfind('\n') + 1; // 0 on the first line
        refuseInput(static_cast<int>(1 + std::count(read.begin(), read.end(), '\n')),
                    static_cast<int>(kMostInputBytes - lineStart + 1),
                    "testo troppo lungo per una posizione, che sta in " +
                        std::to_string(kMostInputBytes) + " byte");
    }
    const ParsedPosition position = parsePosition(text);
    if (!position.rows)
        refuseInput(position.error.line, position.error.column, position.error.message);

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
    std::string names;
    for (int8_t card : solution.clicks) {
        const bool first = clicks.empty();
        clicks += (first ? "" : options.json ? "," : " ") + std::to_string(card);
        names += (first ? "" : ", ") + cardName(card);
    }
    if (options.json) {
        const char* verdicts[] = {"winnable", "unwinnable", "unknown"};
        std::printf("{\"verdict\": \"%s\", \"clicks\": [%s], \"positions\": %llu, \"ms\": %.0f}\n",
                    verdicts[static_cast<int>(solution.verdict)], clicks.c_str(),
                    static_cast<unsigned long long>(solution.positions), solution.ms);
    } else if (solution.verdict == Verdict::winnable) {
        std::printf("vincibile\n%s\n%s\n", clicks.c_str(), names.c_str());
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
