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
#include <vector>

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
    // For each card: its word, its weight there (0 for a card that never moves), and the number
    // of each cell it may stand in.
    std::array<uint8_t, kCards + 1> word_{};
    std::array<uint32_t, kCards + 1> weight_{};
    std::array<std::array<uint8_t, kCells>, kCards + 1> digit_{};
    // The cards that move, in the order of their words and, within a word, of their weights.
    std::array<int8_t, kCards> order_{};

    // Decoding, done for every position the search takes up, takes the moving cards in that
    // order two at a time where their numbers make few values together: one division by the
    // product gives both numbers at once, and a table both cells.
    struct Step {
        // 2^64 / radix rounded up: the quotient of any 32-bit number by the radix is the high
        // half of its product with this, so that decoding multiplies rather than divides.
        uint64_t inverse;
        uint32_t radix;
        uint16_t cells; // the first of the step's rows in stepCells_, one a value
        int8_t word;
        int8_t first;
        int8_t second; // 0 when the step decodes one card
    };
    std::array<Step, kCards> steps_{};
    int stepCount_ = 0;
    std::vector<std::array<int8_t, 2>> stepCells_;
    // The cards that never move, where they stand in every position.
    Board fixed_;
};

} // namespace tolvenare::analysis
