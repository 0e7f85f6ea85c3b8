// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/position_code.h"

#include <bit>

namespace tolvenare::analysis {

namespace {

constexpr uint64_t kWordValues = uint64_t{1} << 32;

} // namespace

PositionCode::PositionCode(const std::array<uint64_t, kCards + 1>& cells) {
    for (int card = 1; card <= kCards; ++card) {
        int count = 0;
        for (uint64_t left = cells[card]; left != 0; left &= left - 1, ++count) {
            const int cell = std::countr_zero(left);
            digit_[card][cell] = static_cast<uint8_t>(count);
            cell_[card][count] = static_cast<int8_t>(cell);
        }
        radix_[card] = static_cast<uint32_t>(count);
        fixed_[card] = cell_[card][0];
        if (count > 1)
            inverse_[card] = UINT64_MAX / static_cast<uint64_t>(count) + 1;
    }
    // A word a suit while every suit fits in one; otherwise as many cards to a word as fit.
    bool bySuit = true;
    for (int ace = 1; ace < kCards; ace += 10) {
        uint64_t values = 1;
        for (int card = ace; card < ace + 10; ++card)
            values *= radix_[card];
        bySuit = bySuit && values <= kWordValues;
    }
    int word = -1;
    uint64_t weight = kWordValues;
    for (int card = 1; card <= kCards; ++card) {
        if (bySuit ? card % 10 == 1 : weight * radix_[card] > kWordValues) {
            ++word;
            weight = 1;
        }
        if (radix_[card] == 1)
            continue;
        word_[card] = static_cast<uint8_t>(word);
        weight_[card] = static_cast<uint32_t>(weight);
        weight *= radix_[card];
        order_[moving_++] = static_cast<int8_t>(card);
    }
    words_ = word + 1;
}

PositionCode::Key PositionCode::encode(const Board& board) const {
    Key key{};
    for (int i = 0; i < moving_; ++i) {
        const int card = order_[i];
        key[word_[card]] += digit_[card][board.where(card)] * weight_[card];
    }
    return key;
}

Board PositionCode::decode(const Key& key) const {
    std::array<int8_t, kCards + 1> where = fixed_;
    int word = -1;
    uint32_t value = 0;
    for (int i = 0; i < moving_; ++i) {
        const int card = order_[i];
        if (word_[card] != word) {
            word = word_[card];
            value = key[word];
        }
        const auto quotient =
            static_cast<uint32_t>((static_cast<unsigned __int128>(inverse_[card]) * value) >> 64);
        where[card] = cell_[card][value - quotient * radix_[card]];
        value = quotient;
    }
    return Board::fromWhere(where);
}

} // namespace tolvenare::analysis
