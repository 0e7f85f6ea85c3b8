// SPDX-License-Identifier: GPL-3.0-or-later
// The classes of positions that differ only in the order of the aces of column 1, on positions
// with one gap there that random clicks reach from first deals.

#include "analysis/ace_order.h"
#include "analysis/players.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace tolvenare::analysis;

namespace {

// Positions with one gap in column 1, met along random clicks from first deals.
std::vector<Board> classPositions(int wanted) {
    std::vector<Board> found;
    std::mt19937_64 chance(17);
    for (uint64_t game = 0; found.size() < static_cast<std::size_t>(wanted); ++game) {
        Chance deal = gameChance(5, game);
        Board board = dealFirst(deal);
        for (int step = 0; step < 200; ++step) {
            std::array<Move, 8> moves;
            const int moving = board.moves(moves);
            if (moving == 0)
                break;
            board.apply(moves[std::uniform_int_distribution<int>(0, moving - 1)(chance)]);
            if (acesMayReorder(board) && chance() % 8 == 0)
                found.push_back(board);
        }
    }
    return found;
}

// Plays `clicks` by the rules, each a click on an ace that must move it.
Board play(Board board, const std::vector<int8_t>& clicks) {
    for (const int8_t ace : clicks) {
        const int to = board.destination(ace);
        EXPECT_EQ(ace % 10, 1);
        EXPECT_GE(to, 0);
        if (to < 0)
            break;
        board.apply({ace, board.where(ace), static_cast<int8_t>(to)});
    }
    return board;
}

} // namespace

// Every position of a class comes to the same kept position by clicks that the rules allow,
// and any two are joined by the clicks that reorderClicks gives.
TEST(AceOrder, EveryPositionOfAClassSettlesOnTheSameOneAndReachesTheOthers) {
    int classes = 0;
    int largest = 0;
    for (const Board& board : classPositions(150)) {
        const std::vector<Board> orders = aceOrders(board);
        ASSERT_NE(std::find(orders.begin(), orders.end(), board), orders.end());
        largest = std::max(largest, static_cast<int>(orders.size()));
        std::vector<Board> kept;
        for (const Board& order : orders) {
            const AceClicks settle = settleAces(order);
            std::vector<int8_t> clicks;
            for (int i = 0; i < settle.count; ++i)
                clicks.push_back(settle.moves[i].card);
            kept.push_back(play(order, clicks));
        }
        for (const Board& one : kept)
            ASSERT_EQ(one, kept.front());
        EXPECT_TRUE(settleAces(kept.front()).count == 0);
        for (const Board& to : {orders.front(), orders.back(), kept.front()})
            EXPECT_EQ(play(board, reorderClicks(board, to)), to);
        ++classes;
    }
    EXPECT_EQ(classes, 150);
    EXPECT_EQ(largest, 24); // three aces and the gap
}

// The settled key is the key of the kept position.
TEST(AceOrder, SettledKeysAreTheKeptPositionsKeys) {
    std::array<uint64_t, kCards + 1> anywhere{};
    anywhere.fill((uint64_t{1} << kCells) - 1);
    const PositionCode code(anywhere);
    for (const Board& board : classPositions(50)) {
        PositionCode::Key key = code.encode(board);
        settleKey(code, board, key);
        Board kept = board;
        const AceClicks settle = settleAces(board);
        for (int i = 0; i < settle.count; ++i)
            kept.apply(settle.moves[i]);
        EXPECT_EQ(code.decode(key), kept);
    }
}
