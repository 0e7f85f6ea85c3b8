// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A compact model of the tableau for search and for playing many games: the 44 play cells,
// where each card stands, the moves that clicks make, the blocked and the won position, and the
// reshuffle's keeps. It restates the rules of `Partita` in a form that is fast to copy and to
// undo; the differential test ties the two together click by click.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tolvenare::analysis {

constexpr int kRows = 4;
constexpr int kColumns = 11;
constexpr int kCells = kRows * kColumns;
constexpr int kCards = 40;

// A card's or a cell's bit in a mask of cards or cells.
constexpr uint64_t bitOf(int n) {
    return uint64_t{1} << n;
}

// Cells are numbered row by row from 0: row r, column c (both from 1) is cell (r-1)*11 + c-1.
constexpr int cellOf(int row, int column) {
    return (row - 1) * kColumns + column - 1;
}
constexpr int rowOf(int cell) {
    return cell / kColumns + 1;
}
constexpr int columnOf(int cell) {
    return cell % kColumns + 1;
}
// The four cells of a column, a bit each.
constexpr uint64_t columnCells(int column) {
    uint64_t cells = 0;
    for (int r = 1; r <= kRows; ++r)
        cells |= bitOf(cellOf(r, column));
    return cells;
}

// A click that moves a card: the card, where it stood and where it goes.
struct Move {
    int8_t card;
    int8_t from;
    int8_t to;
};

// What a reshuffle does to a blocked position: each row's break column (its `Partenza`) and the
// gathered cards in the order the rules put them into the pool.
struct Reshuffle {
    std::array<int8_t, kRows> breakColumn;
    std::vector<int8_t> pool;
};

class Board {
public:
    // Rows of 11 cards, 0 for an empty cell; the caller guarantees every card once, 4 gaps.
    static Board fromRows(const std::array<std::array<int8_t, kColumns>, kRows>& rows);
    // The first deal of a game: `order` (40 cards) laid out in reading order, skipping column 2.
    static Board firstDeal(std::span<const int8_t> order);

    int8_t at(int cell) const { return cells_[cell]; }
    int8_t at(int row, int column) const { return cells_[cellOf(row, column)]; }
    int8_t where(int card) const { return where_[card]; }
    // The empty cells, a bit each.
    uint64_t gaps() const { return gaps_; }

    // The cell a click on `card` sends it to, or -1 when the click moves nothing.
    int destination(int card) const;
    // Every click that moves a card; at most 7 (4 aces and 3 other gaps). Returns the count.
    int moves(std::array<Move, 8>& out) const;
    bool blocked() const;
    // Each row one suit from the ace in column 1 to the ten in column 10.
    bool won() const;

    // Puts a card that stands nowhere yet into an empty cell: a position built card by card.
    void put(int8_t card, int cell) {
        putCard(card, cell);
        closeGaps(bitOf(cell));
    }
    // The same in two steps for many cards, the cells they fill (`cells`, a bit each) taken out
    // of the gaps at once, so that a decoding keeps them in a register rather than in the board.
    void putCard(int8_t card, int cell) {
        cells_[cell] = card;
        where_[card] = static_cast<int8_t>(cell);
    }
    void closeGaps(uint64_t cells) { gaps_ &= ~cells; }
    void apply(const Move& m) { place(m.card, m.from, m.to); }
    void undo(const Move& m) { place(m.card, m.to, m.from); }

    // The run each row keeps at a reshuffle, as the rules find it (only for a blocked board).
    Reshuffle reshuffle() const;
    // Lays `order` (the shuffled pool) into the cells after each row's break cell.
    void redeal(const Reshuffle& keeps, std::span<const int8_t> order);

    // The cells, and what is kept with them, alike.
    bool operator==(const Board& other) const = default;

private:
    void place(int8_t card, int8_t from, int8_t to) {
        cells_[from] = 0;
        cells_[to] = card;
        where_[card] = to;
        gaps_ ^= bitOf(from) | bitOf(to);
    }
    void set(int cell, int8_t card);

    std::array<int8_t, kCells> cells_{};
    std::array<int8_t, kCards + 1> where_{};
    // The empty cells, one bit each, so that the clicks are found from the four gaps alone.
    uint64_t gaps_ = (uint64_t{1} << kCells) - 1;
};

} // namespace tolvenare::analysis
