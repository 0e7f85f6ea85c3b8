// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/position_code.h"

#include <bit>

namespace tolvenare::analysis {

namespace {

constexpr uint64_t kWordValues = uint64_t{1} << 32;
// The most values two cards' numbers may make together to be decoded in one step: a table of
// a few kilobytes for a first deal.
constexpr uint32_t kPairValues = 256;

} // namespace

PositionCode::PositionCode(const std::array<uint64_t, kCards + 1>& cells) {
    std::array<uint32_t, kCards + 1> radix{};
    std::array<std::array<int8_t, kCells>, kCards + 1> cellOfDigit{};
    for (int card = 1; card <= kCards; ++card) {
        int count = 0;
        for (uint64_t left = cells[card]; left != 0; left &= left - 1, ++count) {
            const int cell = std::countr_zero(left);
            digit_[card][cell] = static_cast<uint8_t>(count);
            cellOfDigit[card][count] = static_cast<int8_t>(cell);
        }
        radix[card] = static_cast<uint32_t>(count);
        if (count == 1)
            fixed_.put(static_cast<int8_t>(card), cellOfDigit[card][0]);
    }
    // A word a suit while every suit fits in one; otherwise as many cards to a word as fit.
    bool bySuit = true;
    for (int ace = 1; ace < kCards; ace += 10) {
        uint64_t values = 1;
        for (int card = ace; card < ace + 10; ++card)
            values *= radix[card];
        bySuit = bySuit && values <= kWordValues;
    }
    int word = -1;
    uint64_t weight = kWordValues;
    for (int card = 1; card <= kCards; ++card) {
        if (bySuit ? card % 10 == 1 : weight * radix[card] > kWordValues) {
            ++word;
            weight = 1;
        }
        if (radix[card] == 1)
            continue;
        word_[card] = static_cast<uint8_t>(word);
        weight_[card] = static_cast<uint32_t>(weight);
        weight *= radix[card];
        order_[moving_++] = static_cast<int8_t>(card);
    }
    words_ = word + 1;

    for (int i = 0; i < moving_;) {
        const int first = order_[i++];
        int second = 0;
        if (i < moving_ && word_[order_[i]] == word_[first] &&
            radix[first] * radix[order_[i]] <= kPairValues)
            second = order_[i++];
        const uint32_t values = radix[first] * (second != 0 ? radix[second] : 1);
        steps_[stepCount_++] = {UINT64_MAX / values + 1,
                                values,
                                static_cast<uint16_t>(stepCells_.size()),
                                static_cast<int8_t>(word_[first]),
                                static_cast<int8_t>(first),
                                static_cast<int8_t>(second)};
        for (uint32_t value = 0; value < values; ++value)
            stepCells_.push_back(
                {cellOfDigit[first][value % radix[first]],
                 second != 0 ? cellOfDigit[second][value / radix[first]] : int8_t{0}});
    }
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
    Board board = fixed_;
    uint64_t filled = 0;
    int word = -1;
    uint32_t value = 0;
    for (int i = 0; i < stepCount_; ++i) {
        const Step& step = steps_[i];
        if (step.word != word) {
            word = step.word;
            value = key[word];
        }
        const auto quotient =
            static_cast<uint32_t>((static_cast<unsigned __int128>(step.inverse) * value) >> 64);
        const std::array<int8_t, 2>& cells = stepCells_[step.cells + value - quotient * step.radix];
        board.putCard(step.first, cells[0]);
        filled |= uint64_t{1} << cells[0];
        if (step.second != 0) {
            board.putCard(step.second, cells[1]);
            filled |= uint64_t{1} << cells[1];
        }
        value = quotient;
    }
    board.closeGaps(filled);
    return board;
}

} // namespace tolvenare::analysis
