// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 40 cards of the Italian deck are the numbers 1 to 40, in suits of ten (1-10 Bastoni,
// 11-20 Coppe, 21-30 Denari, 31-40 Spade), each from the ace to the ten; 0 is no card.
// The rules never split a number into suit and value: these three tests are all they use.

#include <cstdint>
#include <string>

namespace tolvenare {

constexpr bool isAce(int16_t n) {
    return n % 10 == 1;
}

// An empty cell (0) passes too: as a left neighbour it offers no move, like a ten.
constexpr bool endsSuit(int16_t n) {
    return n % 10 == 0;
}

// The card a non-ace must follow.
constexpr int16_t predecessor(int16_t n) {
    return static_cast<int16_t>(n - 1);
}

// The name of a card 1..40 as the player reads it: "Asso di Coppe", "7 di Coppe".
std::string cardName(int16_t n);

} // namespace tolvenare
