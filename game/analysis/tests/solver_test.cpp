// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's verdicts against the game's rules: every win it prints is played through
// `Partita`, and every loss it proves on a small search is checked by searching `Partita`'s own
// positions.

#include "analysis/players.h"
#include "analysis/solver.h"
#include "partita_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <random>
#include <set>

using namespace tolvenare::analysis;
using tolvenare::analysis::testing::PartitaHarness;

namespace {

Budget milliseconds(int ms) {
    return {std::chrono::milliseconds(ms), std::size_t{256} << 20};
}

// Plays the clicks through the game: each must move a card, none may bring up the dialog but
// the last, whose title must be the win's. Returns what went wrong, or nothing.
std::string replayFault(const Board& start, const std::vector<int8_t>& clicks) {
    PartitaHarness game;
    game.partita.Tentativo = 1;
    game.layOut(start);
    for (size_t i = 0; i < clicks.size(); ++i) {
        const Board before = game.board();
        game.partita.Carta_Click(clicks[i]);
        if (game.board() == before)
            return "click " + std::to_string(i) + " (card " + std::to_string(clicks[i]) +
                   ") moves nothing";
        const bool last = i + 1 == clicks.size();
        if (game.window.questions.size() != (last ? 1u : 0u))
            return "click " + std::to_string(i) + ": dialog " +
                   (last ? "missing" : "before the end");
    }
    if (clicks.empty() || game.window.questions.back().first != "Complimenti!")
        return "the clicks do not win";
    return {};
}

// Every position the game's rules reach from `start` by clicks, found by clicking each of the 40
// cards in every position; stops past `limit`.
std::set<std::array<int16_t, 44>> reachableThroughPartita(const Board& start, size_t limit,
                                                          bool& wonFound) {
    using Cells = std::array<int16_t, 44>;
    auto cellsOf = [](const Board& b) {
        Cells cells{};
        for (int i = 0; i < kCells; ++i)
            cells[i] = b.at(i);
        return cells;
    };
    PartitaHarness game;
    game.window.playOn = false;
    std::set<Cells> seen{cellsOf(start)};
    std::queue<Board> open;
    open.push(start);
    wonFound = false;
    while (!open.empty() && seen.size() <= limit) {
        const Board here = open.front();
        open.pop();
        for (int8_t card = 1; card <= kCards; ++card) {
            game.layOut(here);
            game.window.questions.clear();
            game.partita.Tentativo = 1;
            game.partita.Carta_Click(card);
            if (!game.window.questions.empty() &&
                game.window.questions.back().first == "Complimenti!")
                wonFound = true;
            const Board next = game.board();
            if (seen.insert(cellsOf(next)).second)
                open.push(next);
        }
    }
    return seen;
}

Board seededDeal(uint64_t index) {
    Chance chance = gameChance(2024, index);
    return dealFirst(chance);
}

// The third deal of game `index` of `seed` after two deals of the greedy player (a game it won
// gives the won position).
Board greedyThirdDeal(uint64_t seed, uint64_t index) {
    Chance chance = gameChance(seed, index);
    Board board = dealFirst(chance);
    for (int deal = 1; deal <= 2; ++deal) {
        playDeal(PlayerKind::greedy, board, chance, {});
        reshuffle(board, chance);
    }
    return board;
}

void click(Board& board, int8_t card) {
    board.apply({card, board.where(card), static_cast<int8_t>(board.destination(card))});
}

bool acesFillColumnOne(const Board& board) {
    for (int r = 1; r <= kRows; ++r)
        if (board.at(r, 1) % 10 != 1)
            return false;
    return true;
}

// Calls `line(i, start, clicks)` for each winning line that the search for the verdict finds
// within 100 ms on the first deals of 60 games and on the third deals the greedy player reaches
// in the games of `thirdSeed`. Returns how many there are.
template <typename Line> int forEachWinningLine(uint64_t thirdSeed, Line&& line) {
    int lines = 0;
    for (uint64_t i = 0; i < 60; ++i) {
        for (const Board& start : {seededDeal(i), greedyThirdDeal(thirdSeed, i)}) {
            const Solution win = solve(start, milliseconds(100), Aim::verdict);
            if (win.verdict != Verdict::winnable)
                continue;
            ++lines;
            line(i, start, win.clicks);
        }
    }
    return lines;
}

// Up to `count` random clicks that move a card, fewer where the board blocks first.
void clickAtRandom(Board& board, int count, std::mt19937_64& chance) {
    for (int i = 0; i < count; ++i) {
        std::array<Move, 8> moves;
        const int moving = board.moves(moves);
        if (moving == 0)
            return;
        board.apply(moves[std::uniform_int_distribution<int>(0, moving - 1)(chance)]);
    }
}

} // namespace

// Every `winnable` on 100 first deals, and on the third deals the greedy player reaches, replays
// to a win through the game. Every other game is searched within 4 MB, which a search fills a
// sixteenth of at once, so that its last tier keeps classes and the clicks are found through
// them.
TEST(Solver, EveryWinReplaysThroughPartita) {
    int wins = 0;
    for (uint64_t i = 0; i < 100; ++i) {
        const Budget budget{std::chrono::milliseconds(150),
                            i % 2 == 0 ? std::size_t{256} << 20 : std::size_t{4} << 20};
        for (const Board& start : {seededDeal(i), greedyThirdDeal(7, i)}) {
            const Solution solution = solve(start, budget, Aim::verdict);
            if (solution.verdict != Verdict::winnable)
                continue;
            ++wins;
            ASSERT_EQ(replayFault(start, solution.clicks), "") << "deal " << i;
        }
    }
    EXPECT_GT(wins, 50);
}

// Where the solver proves a loss with a small search, the game's own rules reach no won
// position, and exactly as many blocked positions as the reduced search met: the reduction kept
// every dead end. Third deals bring rows that keep their runs and aces held in column 1. With
// 4 MB, the table's first chunk already fills a sixteenth of the memory, so every position
// gets the finer stubborn sets; with 256 MB, these small searches get the quick ones in their
// first two tiers and the finer ones in the last.
struct Exhaustive {
    bool thirdDeals;
    std::size_t memoryBytes;
};

std::string nameOf(const Exhaustive& exhaustive) {
    return std::string(exhaustive.thirdDeals ? "ThirdDeals" : "FirstDeals") +
           (exhaustive.memoryBytes < (std::size_t{256} << 20) ? "FinerSetsEverywhere"
                                                              : "FinerSetsInTheLastTier");
}

// The test list shows the case by its name, not by its bytes.
void PrintTo(const Exhaustive& exhaustive, std::ostream* out) {
    *out << nameOf(exhaustive);
}

class ExhaustiveSearch : public ::testing::TestWithParam<Exhaustive> {};

TEST_P(ExhaustiveSearch, MatchesPartitasReachablePositions) {
    const auto [third, memoryBytes] = GetParam();
    int losses = 0;
    for (uint64_t i = 0; i < 1000 && losses < 20; ++i) {
        const Board start = third ? greedyThirdDeal(11, i) : seededDeal(i);
        const Solution solution =
            solve(start, {std::chrono::milliseconds(20), memoryBytes}, Aim::everyDeadEnd);
        if (solution.verdict != Verdict::unwinnable || solution.positions > 3000)
            continue;
        ++losses;
        bool won = false;
        const auto reached = reachableThroughPartita(start, 200000, won);
        ASSERT_LE(reached.size(), 200000u) << "deal " << i;
        EXPECT_FALSE(won) << "deal " << i;
        const auto blocked = std::ranges::count_if(reached, [](const auto& cells) {
            std::array<std::array<int8_t, kColumns>, kRows> rows{};
            for (int cell = 0; cell < kCells; ++cell)
                rows[cell / kColumns][cell % kColumns] = static_cast<int8_t>(cells[cell]);
            return Board::fromRows(rows).blocked();
        });
        EXPECT_EQ(static_cast<uint64_t>(blocked), solution.deadEnds) << "deal " << i;
    }
    EXPECT_GE(losses, 20);
}

INSTANTIATE_TEST_SUITE_P(Solver, ExhaustiveSearch,
                         ::testing::Values(Exhaustive{false, std::size_t{256} << 20},
                                           Exhaustive{true, std::size_t{256} << 20},
                                           Exhaustive{false, std::size_t{4} << 20},
                                           Exhaustive{true, std::size_t{4} << 20}),
                         [](const auto& info) { return nameOf(info.param); });

// Leaving out the positions from which the won one is out of reach never changes a verdict, and
// a loss takes fewer positions to prove: within the same memory, some that the whole search
// cannot prove at all.
TEST(Solver, AimingAtTheVerdictAgreesWithTheWholeSearch) {
    const Budget budget{std::chrono::seconds(10), std::size_t{2} << 20};
    int losses = 0;
    uint64_t whole = 0;
    uint64_t verdictOnly = 0;
    for (uint64_t i = 0; i < 60; ++i) {
        for (const Board& start : {seededDeal(i), greedyThirdDeal(13, i)}) {
            const Solution all = solve(start, budget, Aim::everyDeadEnd);
            const Solution verdict = solve(start, budget, Aim::verdict);
            if (all.verdict != Verdict::unknown && verdict.verdict != Verdict::unknown) {
                EXPECT_EQ(all.verdict, verdict.verdict) << "deal " << i;
            }
            if (verdict.verdict == Verdict::unwinnable) {
                ++losses;
                whole += all.positions;
                verdictOnly += verdict.positions;
            }
        }
    }
    EXPECT_GE(losses, 10);
    EXPECT_LT(verdictOnly, whole);
}

// The out-of-reach test, which lets a search for the verdict leave positions out, never rules out
// a position from which the win can be reached: no position on the winning lines the solver
// finds, and no position a few random clicks off them that the whole search (which never asks
// the test) still wins from. Every blocked position that is not won is ruled out.
TEST(Solver, TheWinIsNeverOutOfReachWhereItCanBeReached) {
    std::mt19937_64 chance(5);
    int ruledOut = 0;
    int blocked = 0;
    const int lines = forEachWinningLine(
        17, [&](uint64_t i, const Board& start, const std::vector<int8_t>& clicks) {
            Board board = start;
            for (size_t k = 0;; ++k) {
                ASSERT_FALSE(winOutOfReach(board)) << "deal " << i << ", click " << k;
                Board detour = board;
                clickAtRandom(detour, 1 + static_cast<int>(chance() % 12), chance);
                if (winOutOfReach(detour)) {
                    ++ruledOut;
                    EXPECT_NE(solve(detour, milliseconds(50), Aim::everyDeadEnd).verdict,
                              Verdict::winnable)
                        << "deal " << i << ", click " << k;
                } else if (detour.blocked()) {
                    EXPECT_TRUE(detour.won()) << "deal " << i << ", click " << k;
                }
                blocked += detour.blocked() && !detour.won();
                if (k == clicks.size())
                    break;
                click(board, clicks[k]);
            }
        });
    EXPECT_GT(lines, 30);
    EXPECT_GT(blocked, 0);
    EXPECT_GT(ruledOut, blocked);
}

// Once the four aces fill column 1, a search for the verdict asks the out-of-reach test of each
// position as it reaches it, in every tier, and keeps none it rules out. From the last position
// before the aces fill column 1 on the winning lines found it still wins, and a few random clicks
// off that position it agrees with the whole search, which never asks the test.
TEST(Solver, AimingAtTheVerdictKeepsEveryWinOnceTheAcesFillColumnOne) {
    std::mt19937_64 chance(23);
    int detoursWon = 0;
    int detoursLost = 0;
    const int lines = forEachWinningLine(
        19, [&](uint64_t i, const Board& start, const std::vector<int8_t>& clicks) {
            if (acesFillColumnOne(start))
                return;
            Board before = start;
            for (size_t k = 0;; ++k) {
                Board after = before;
                click(after, clicks[k]);
                if (acesFillColumnOne(after))
                    break;
                before = after;
            }
            EXPECT_EQ(solve(before, milliseconds(100), Aim::verdict).verdict, Verdict::winnable)
                << "deal " << i;
            for (int d = 0; d < 4; ++d) {
                Board detour = before;
                clickAtRandom(detour, 1 + static_cast<int>(chance() % 6), chance);
                const Solution whole = solve(detour, milliseconds(50), Aim::everyDeadEnd);
                if (whole.verdict == Verdict::unknown)
                    continue;
                EXPECT_EQ(solve(detour, milliseconds(50), Aim::verdict).verdict, whole.verdict)
                    << "deal " << i << ", detour " << d;
                ++(whole.verdict == Verdict::winnable ? detoursWon : detoursLost);
            }
        });
    EXPECT_GT(lines, 30);
    EXPECT_GT(detoursWon, 10);
    EXPECT_GT(detoursLost, 10);
}

// Four tens in column 1 after the first deal: every gap follows a ten, no card can move.
TEST(Solver, FourTensInColumnOneAreLost) {
    std::array<std::array<int8_t, kColumns>, kRows> rows{};
    int8_t next = 1;
    for (int r = 0; r < kRows; ++r) {
        rows[r][0] = static_cast<int8_t>(10 * (r + 1));
        for (int c = 2; c < kColumns; ++c) {
            while (next % 10 == 0)
                ++next;
            rows[r][c] = next++;
        }
    }
    const Solution solution = solve(Board::fromRows(rows), milliseconds(100), Aim::verdict);
    EXPECT_EQ(solution.verdict, Verdict::unwinnable);
    EXPECT_EQ(solution.deadEnds, 1u); // the deal itself
    EXPECT_TRUE(solution.clicks.empty());
}

TEST(Solver, AWonPositionNeedsNoClick) {
    std::array<std::array<int8_t, kColumns>, kRows> rows{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < 10; ++c)
            rows[r][c] = static_cast<int8_t>(10 * r + c + 1);
    const Solution solution = solve(Board::fromRows(rows), milliseconds(100), Aim::verdict);
    EXPECT_EQ(solution.verdict, Verdict::winnable);
    EXPECT_TRUE(solution.clicks.empty());
}

// A budget too small for the search gives `unknown`, never a guess; the memory limit bounds
// the positions kept.
TEST(Solver, SpentBudgetAnswersUnknown) {
    // The first deal, of the seeded ones, whose search takes more than 20 000 positions.
    Board hard;
    for (uint64_t i = 0;; ++i) {
        hard = seededDeal(i);
        if (solve(hard, milliseconds(100), Aim::verdict).positions > 20000)
            break;
    }
    const Solution outOfTime =
        solve(hard, {std::chrono::milliseconds(0), std::size_t{256} << 20}, Aim::verdict);
    EXPECT_EQ(outOfTime.verdict, Verdict::unknown);

    // A first deal's entry takes 18 bytes (a 16-byte key, 2 of the search's own).
    constexpr std::size_t kLimit = 1 << 20;
    const Solution outOfMemory = solve(hard, {std::chrono::seconds(10), kLimit}, Aim::verdict);
    EXPECT_EQ(outOfMemory.verdict, Verdict::unknown);
    EXPECT_GT(outOfMemory.positions, 0u);
    EXPECT_LT(outOfMemory.positions * 18, kLimit);
}

// The clicks to a lost deal's chosen dead end are legal and end in a blocked position.
TEST(Solver, DeadEndOfALostDealIsBlocked) {
    int checked = 0;
    for (uint64_t i = 0; checked < 10; ++i) {
        const Board start = seededDeal(i);
        const Solution solution = solve(start, milliseconds(20), Aim::everyDeadEnd);
        if (solution.verdict != Verdict::unwinnable)
            continue;
        Board board = start;
        for (int8_t card : solution.deadEnd) {
            const int to = board.destination(card);
            ASSERT_GE(to, 0);
            board.apply({card, board.where(card), static_cast<int8_t>(to)});
        }
        EXPECT_TRUE(board.blocked());
        EXPECT_FALSE(board.won());
        ++checked;
    }
}
