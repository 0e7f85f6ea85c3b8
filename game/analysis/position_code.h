// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A position of one search as a short exact number. Every position the search reaches keeps
// each card within the cells that clicks can ever bring it to from the search's start, and
// those are few: each card's cell is numbered among them, and the numbers of a suit's ten cards
// make one 32-bit word in mixed radix. About 113 bits of the 128 for a first deal; where a suit
// does not fit in 32 bits, the cards fill as many words as they need, up to eight. No hash
// stands in for the position: two positions never share a key.

#include "analysis/board.h"

#include <array>
#include <cstdint>

namespace tolvenare::analysis {

class PositionCode {
public:
    static constexpr int kMostWords = 8;
    // Only the first words() are used; the rest stay 0.
    using Key = std::array<uint32_t, kMostWords>;

    // `cells[card]`: every cell the card may stand in, its own among them (cells[0] unused).
    explicit PositionCode(const std::array<uint64_t, kCards + 1>& cells);

    int words() const { return words_; }
    Key encode(const Board& board) const;
    Board decode(const Key& key) const;
    // The key of the position after `move`, from the key before it.
    void apply(Key& key, const Move& move) const {
        const int card = move.card;
        key[word_[card]] +=
            (uint32_t{digit_[card][move.to]} - digit_[card][move.from]) * weight_[card];
    }

private:
    int words_ = 0;
    int moving_ = 0;
    // For each card: its word, its weight there (0 for a card that never moves), the number of
    // its cells, and both ways between a cell and its number.
    std::array<uint8_t, kCards + 1> word_{};
    std::array<uint32_t, kCards + 1> weight_{};
    std::array<uint32_t, kCards + 1> radix_{};
    // 2^64 / radix rounded up: the quotient of any 32-bit number by the radix is the high half
    // of its product with this, so that decoding, done for every position the search takes up,
    // multiplies rather than divides.
    std::array<uint64_t, kCards + 1> inverse_{};
    std::array<std::array<uint8_t, kCells>, kCards + 1> digit_{};
    std::array<std::array<int8_t, kCells>, kCards + 1> cell_{};
    // The cards that move, in the order of their words and, within a word, of their weights.
    std::array<int8_t, kCards> order_{};
    // Where every card stands in a key of all zeros: the cards that never move stay there.
    std::array<int8_t, kCards + 1> fixed_{};
};

} // namespace tolvenare::analysis
