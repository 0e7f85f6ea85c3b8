// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/position_code.h"

#include "analysis/players.h"
#include "analysis/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace tolvenare::analysis;

// A first deal's cards may go to few enough cells that each suit fits in a 32-bit word: the
// key takes 16 bytes, and every card that moves is numbered among its cells.
TEST(PositionCode, AFirstDealsKeyTakesFourWords) {
    for (uint64_t i = 0; i < 2000; ++i) {
        Chance chance = gameChance(5, i);
        const Board deal = dealFirst(chance);
        const PositionCode code(reachableCells(deal));
        ASSERT_EQ(code.words(), 4) << "deal " << i;
        EXPECT_EQ(code.decode(code.encode(deal)), deal) << "deal " << i;
    }
}

// Where the suits do not fit in a word each, as when every card may stand anywhere, the cards
// fill eight words, and every position still comes back from its key, cell for cell; a card
// moved by apply() gives the key a fresh encoding gives.
TEST(PositionCode, EveryPositionComesBackWhenAnyCardMayStandAnywhere) {
    std::array<uint64_t, kCards + 1> anywhere;
    anywhere.fill((uint64_t{1} << kCells) - 1);
    const PositionCode code(anywhere);
    EXPECT_EQ(code.words(), 8);
    std::mt19937 chance(3);
    std::array<int8_t, kCells> cells;
    std::iota(cells.begin(), cells.end(), int8_t{-3}); // -3..0 stand for the four gaps
    for (int trial = 0; trial < 2000; ++trial) {
        std::ranges::shuffle(cells, chance);
        std::array<std::array<int8_t, kColumns>, kRows> rows{};
        for (int cell = 0; cell < kCells; ++cell)
            rows[cell / kColumns][cell % kColumns] = std::max<int8_t>(cells[cell], 0);
        Board board = Board::fromRows(rows);
        PositionCode::Key key = code.encode(board);
        ASSERT_EQ(code.decode(key), board) << "trial " << trial;
        // Any card to any gap, as apply() is given it.
        const auto card = static_cast<int8_t>(1 + chance() % kCards);
        const auto to = static_cast<int8_t>(std::countr_zero(board.gaps()));
        const Move move{card, board.where(card), to};
        board.apply(move);
        code.apply(key, move);
        ASSERT_EQ(key, code.encode(board)) << "trial " << trial;
        ASSERT_EQ(code.decode(key), board) << "trial " << trial;
    }
}
