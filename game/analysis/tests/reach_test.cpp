// SPDX-License-Identifier: GPL-3.0-or-later
// The fixpoint of what clicks outside a held set can do, against its definition followed a cell
// at a time, on positions that random clicks reach from first and third deals.

#include "analysis/players.h"
#include "analysis/reach.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace tolvenare::analysis;

namespace {

struct Fixpoint {
    std::array<uint64_t, kCards + 1> cells{};
    uint64_t mayMove = 0;
    uint64_t emptiable = 0;
};

// The definition, one cell and one card at a time until nothing changes: a cell may be empty if
// it is a gap or a card that may move stands in it; a card outside `held` may stand in its own
// cell, an ace in a cell of column 1 that may be empty, a card 2..10 in a cell that may be empty
// right of one its predecessor may stand in; a card that may stand in another cell may move.
Fixpoint plainFixpoint(const Board& board, uint64_t held) {
    Fixpoint f;
    for (int card = 1; card <= kCards; ++card)
        f.cells[card] = bitOf(board.where(card));
    f.emptiable = board.gaps();
    for (bool changed = true; changed;) {
        changed = false;
        for (int card = 1; card <= kCards; ++card) {
            if ((held & bitOf(card)) != 0)
                continue;
            for (int cell = 0; cell < kCells; ++cell) {
                if ((f.emptiable & bitOf(cell)) == 0 || (f.cells[card] & bitOf(cell)) != 0)
                    continue;
                const bool allowed =
                    card % 10 == 1
                        ? columnOf(cell) == 1
                        : columnOf(cell) > 1 && (f.cells[card - 1] & bitOf(cell - 1)) != 0;
                if (allowed) {
                    f.cells[card] |= bitOf(cell);
                    changed = true;
                }
            }
            if (f.cells[card] != bitOf(board.where(card)) && (f.mayMove & bitOf(card)) == 0) {
                f.mayMove |= bitOf(card);
                f.emptiable |= bitOf(board.where(card));
                changed = true;
            }
        }
    }
    return f;
}

// The positions along a walk of random clicks from `start`, the start among them.
std::vector<Board> walk(Board board, std::mt19937_64& chance) {
    std::vector<Board> positions{board};
    std::array<Move, 8> moves;
    for (int count; (count = board.moves(moves)) > 0;) {
        board.apply(moves[std::uniform_int_distribution<int>(0, count - 1)(chance)]);
        positions.push_back(board);
    }
    return positions;
}

Board thirdDeal(uint64_t index) {
    Chance chance = gameChance(5, index);
    Board board = dealFirst(chance);
    for (int deal = 1; deal <= 2; ++deal) {
        playDeal(PlayerKind::random, board, chance, {});
        reshuffle(board, chance);
    }
    return board;
}

// Held sets of no card, of one card and of several.
std::vector<uint64_t> heldSets(std::mt19937_64& chance) {
    std::uniform_int_distribution<int> card(1, kCards);
    std::vector<uint64_t> sets{0, bitOf(card(chance)), bitOf(card(chance))};
    for (int size : {2, 5}) {
        uint64_t set = 0;
        for (int i = 0; i < size; ++i)
            set |= bitOf(card(chance));
        sets.push_back(set);
    }
    return sets;
}

} // namespace

TEST(Reach, IsTheLeastFixpointOfItsDefinition) {
    std::mt19937_64 chance(17);
    int heldMattered = 0;
    int positions = 0;
    for (uint64_t game = 0; game < 40; ++game) {
        Chance dealing = gameChance(3, game);
        for (const Board& start : {dealFirst(dealing), thirdDeal(game)}) {
            const std::vector<Board> line = walk(start, chance);
            for (std::size_t at = 0; at < line.size(); at += 3) {
                const Board& board = line[at];
                ++positions;
                const Standing standing(board);
                uint64_t mayMoveUnheld = 0;
                for (const uint64_t held : heldSets(chance)) {
                    const Fixpoint expected = plainFixpoint(board, held);
                    Reach reach;
                    reachOutside(standing, held, reach);
                    const std::string where = "game " + std::to_string(game) + ", click " +
                                              std::to_string(at) + ", held " + std::to_string(held);
                    for (int card = 1; card <= kCards; ++card)
                        ASSERT_EQ(reach.cells(card), expected.cells[card])
                            << where << ", card " << card;
                    ASSERT_EQ(reach.mayMove, expected.mayMove) << where;
                    ASSERT_EQ(reach.emptiable, expected.emptiable) << where;
                    if (held == 0)
                        mayMoveUnheld = reach.mayMove;
                    else if ((reach.mayMove | held) != (mayMoveUnheld | held))
                        ++heldMattered;
                }
            }
        }
    }
    EXPECT_GT(positions, 500);
    // Holding a card must often keep others still, or the held sets test little.
    EXPECT_GT(heldMattered, positions / 4);
}
