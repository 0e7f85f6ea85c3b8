// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/board.h"

#include "rules/card.h"

#include <bit>
#include <cassert>

namespace tolvenare::analysis {

Board Board::fromRows(const std::array<std::array<int8_t, kColumns>, kRows>& rows) {
    Board board;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            board.set(cellOf(r, c), rows[r - 1][c - 1]);
    return board;
}

Board Board::firstDeal(std::span<const int8_t> order) {
    assert(order.size() == kCards);
    Board board;
    auto next = order.begin();
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            board.set(cellOf(r, c), c == 2 ? int8_t{0} : *next++);
    return board;
}

void Board::set(int cell, int8_t card) {
    cells_[cell] = card;
    gaps_ = card == 0 ? gaps_ | bitOf(cell) : gaps_ & ~bitOf(cell);
    if (card != 0)
        where_[card] = static_cast<int8_t>(cell);
}

int Board::destination(int card) const {
    if (isAce(static_cast<int16_t>(card))) {
        // The first row from the top with an empty column 1 takes the ace.
        for (int r = 1; r <= kRows; ++r)
            if (at(r, 1) == 0)
                return cellOf(r, 1);
        return -1;
    }
    const int before = where_[predecessor(static_cast<int16_t>(card))];
    if (columnOf(before) == kColumns || cells_[before + 1] != 0)
        return -1;
    return before + 1;
}

int Board::moves(std::array<Move, 8>& out) const {
    int count = 0;
    for (uint64_t gaps = gaps_ & ~columnCells(1); gaps != 0; gaps &= gaps - 1) {
        const int cell = std::countr_zero(gaps);
        const int8_t left = cells_[cell - 1];
        if (!endsSuit(left)) {
            const int8_t card = static_cast<int8_t>(left + 1);
            out[count++] = {card, where_[card], static_cast<int8_t>(cell)};
        }
    }
    // The first row from the top with an empty column 1 takes the aces.
    if (const uint64_t first = gaps_ & columnCells(1); first != 0)
        for (int8_t ace = 1; ace < kCards; ace += 10)
            out[count++] = {ace, where_[ace], static_cast<int8_t>(std::countr_zero(first))};
    return count;
}

bool Board::blocked() const {
    for (uint64_t gaps = gaps_; gaps != 0; gaps &= gaps - 1)
        if (const int cell = std::countr_zero(gaps);
            columnOf(cell) == 1 || !endsSuit(cells_[cell - 1]))
            return false;
    return true;
}

bool Board::won() const {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 2; c <= 10; ++c)
            if (at(r, c) != at(r, 1) + c - 1)
                return false;
    return blocked();
}

Reshuffle Board::reshuffle() const {
    Reshuffle keeps{};
    // The reference ace carries over to a row that does not start with one, as in the rules;
    // such a row breaks at column 2 in every position a game can reach.
    int ace = 0;
    for (int r = 1; r <= kRows; ++r) {
        if (isAce(at(r, 1)))
            ace = at(r, 1);
        int breakAt = 2;
        while (breakAt != 10 && at(r, breakAt) == ace + breakAt - 1)
            ++breakAt;
        keeps.breakColumn[r - 1] = static_cast<int8_t>(breakAt);
        for (int c = breakAt; c <= kColumns; ++c)
            if (at(r, c) != 0)
                keeps.pool.push_back(at(r, c));
    }
    return keeps;
}

void Board::redeal(const Reshuffle& keeps, std::span<const int8_t> order) {
    assert(order.size() == keeps.pool.size());
    for (int r = 1; r <= kRows; ++r)
        for (int c = keeps.breakColumn[r - 1]; c <= kColumns; ++c)
            set(cellOf(r, c), 0);
    auto next = order.begin();
    for (int r = 1; r <= kRows; ++r)
        for (int c = keeps.breakColumn[r - 1] + 1; c <= kColumns; ++c)
            set(cellOf(r, c), *next++);
}

} // namespace tolvenare::analysis
