// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/card.h"

namespace tolvenare {

std::string cardName(int16_t n) {
    static const char* const suits[] = {"Bastoni", "Coppe", "Denari", "Spade"};
    const char* suit = suits[(n - 1) / 10];
    const int value = (n - 1) % 10 + 1;
    if (value == 1)
        return std::string("Asso di ") + suit;
    return std::to_string(value) + " di " + suit;
}

} // namespace tolvenare
