// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>

namespace cardgen {

// Card numbers run 1..40 in blocks of ten per suit, each from the ace to the 10.
enum class Suit { Bastoni, Coppe, Denari, Spade };

struct Card {
    Suit suit;
    int value; // 1 (ace) .. 10
};

inline Card cardOfNumber(int number) {
    assert(number >= 1 && number <= 40);
    return {Suit((number - 1) / 10), (number - 1) % 10 + 1};
}

constexpr int kCardCount = 40;

} // namespace cardgen
