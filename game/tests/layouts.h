// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/form1.h"

#include <array>
#include <cstdint>

namespace tolvenare::testing {

using Tableau = std::array<std::array<int16_t, 11>, 4>;

// No move left: each gap follows a ten, and no row is in order.
inline constexpr Tableau kBlocked = {{{5, 10, 0, 1, 2, 3, 4, 6, 7, 8, 9},
                                      {15, 20, 0, 11, 12, 13, 14, 16, 17, 18, 19},
                                      {25, 30, 0, 21, 22, 23, 24, 26, 27, 28, 29},
                                      {35, 40, 0, 31, 32, 33, 34, 36, 37, 38, 39}}};

// Each suit in order from its ace in column 1 to its ten in column 10.
inline constexpr Tableau kWon = {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
                                  {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0},
                                  {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 0},
                                  {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 0}}};

// Lays out a tableau in a window and moves every picture onto its cell.
inline void layOut(Form1& window, const Tableau& rows) {
    Partita& p = window.partita();
    for (int16_t r = 1; r <= 4; ++r)
        for (int16_t c = 1; c <= 11; ++c) {
            const int16_t card = rows[r - 1][c - 1];
            p.Tavolo[r][c] = card;
            if (card)
                window.carta(card)->moveTo(
                    {p.LarghezzaCella * c - p.LarghezzaCella, p.AltezzaCella * r - p.AltezzaCella});
        }
}

} // namespace tolvenare::testing
