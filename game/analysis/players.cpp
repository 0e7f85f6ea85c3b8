// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/players.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace tolvenare::analysis {

namespace {

std::vector<int8_t> shuffled(std::vector<int8_t> cards, Chance& chance) {
    std::shuffle(cards.begin(), cards.end(), chance);
    return cards;
}

void click(Board& board, int8_t card) {
    const int to = board.destination(card);
    assert(to >= 0);
    board.apply({card, board.where(card), static_cast<int8_t>(to)});
}

Move randomMove(const Board& board, Chance& chance) {
    std::array<Move, 8> moves;
    const int count = board.moves(moves);
    return moves[std::uniform_int_distribution<int>(0, count - 1)(chance)];
}

/*
 * The greedy player's rule, one click ahead: it ranks every click that moves a card and plays
 * the best, breaking ties at random.
 *   3  the card lengthens a run from column 1 (an ace from elsewhere starts one);
 *   2  the cell it leaves can be filled next (its left neighbour is a card other than a ten);
 *   1  any other click of a card 2 to 10;
 *   0  an ace lifted from column 1, which only moves the empty cell to another row.
 */
int greedyRank(const Board& board, const Move& m) {
    if (m.card % 10 == 1)
        return columnOf(m.from) == 1 ? 0 : 3;
    const int row = rowOf(m.to);
    const int8_t head = board.at(row, 1);
    if (head % 10 == 1) {
        int c = 1;
        while (c < 10 && board.at(row, c + 1) == head + c)
            ++c;
        if (cellOf(row, c + 1) == m.to)
            return 3;
    }
    const int8_t left = columnOf(m.from) == 1 ? int8_t{-1} : board.at(m.from - 1);
    return left != 0 && left % 10 != 0 ? 2 : 1;
}

Move greedyMove(const Board& board, Chance& chance) {
    std::array<Move, 8> moves;
    const int count = board.moves(moves);
    std::array<Move, 8> best;
    int bestCount = 0;
    int bestRank = -1;
    for (int i = 0; i < count; ++i) {
        const int rank = greedyRank(board, moves[i]);
        if (rank > bestRank) {
            bestRank = rank;
            bestCount = 0;
        }
        if (rank == bestRank)
            best[bestCount++] = moves[i];
    }
    return best[std::uniform_int_distribution<int>(0, bestCount - 1)(chance)];
}

} // namespace

Chance gameChance(uint64_t seed, uint64_t index) {
    std::seed_seq sequence{uint32_t(seed), uint32_t(seed >> 32), uint32_t(index),
                           uint32_t(index >> 32)};
    return Chance(sequence);
}

Board dealFirst(Chance& chance) {
    std::vector<int8_t> cards(kCards);
    std::iota(cards.begin(), cards.end(), int8_t{1});
    return Board::firstDeal(shuffled(std::move(cards), chance));
}

void reshuffle(Board& board, Chance& chance) {
    const Reshuffle keeps = board.reshuffle();
    board.redeal(keeps, shuffled(keeps.pool, chance));
}

bool playDeal(PlayerKind player, Board& board, Chance& chance, const Budget& budget) {
    bool unsure = false;
    if (player == PlayerKind::strong) {
        const Solution solution = solve(board, budget, Aim::everyDeadEnd);
        for (int8_t card :
             solution.verdict == Verdict::winnable ? solution.clicks : solution.deadEnd)
            click(board, card);
        unsure = solution.verdict == Verdict::unknown;
        // A search stopped before its first dead end leaves the rest to the greedy rule.
        player = PlayerKind::greedy;
    }
    while (!board.blocked())
        board.apply(player == PlayerKind::random ? randomMove(board, chance)
                                                 : greedyMove(board, chance));
    return unsure;
}

GameResult playGame(PlayerKind player, Chance& chance, const Budget& budget) {
    GameResult result;
    Board board = dealFirst(chance);
    for (int deal = 1; deal <= 3; ++deal) {
        if (deal > 1)
            reshuffle(board, chance);
        result.unsureDeals += playDeal(player, board, chance, budget);
        if (board.won()) {
            result.wonAtDeal = deal;
            break;
        }
    }
    return result;
}

} // namespace tolvenare::analysis
