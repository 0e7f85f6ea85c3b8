// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/partita.h"
#include "rules/tests/recording_window.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tolvenare::testing {

using Layout = std::vector<std::vector<int>>; // rows of columns 1..11, 0 for an empty cell

// A game with the cell size of the window at 15 twips per pixel, whose tableau a test can
// lay out row by row (0 for an empty cell), with every picture on its cell.
class RulesTest : public ::testing::Test {
protected:
    RulesTest() : partita(window, random) {
        partita.LarghezzaCella = 670.0f / 15.0f + 2;
        partita.AltezzaCella = 1080.0f / 15.0f + 2;
        partita.fillCardNames();
        window.partita = &partita;
    }

    void layOut(const Layout& rows) {
        int16_t r = 1;
        for (const auto& row : rows) {
            int16_t c = 1;
            for (int card : row) {
                partita.Tavolo[r][c] = static_cast<int16_t>(card);
                if (card != 0)
                    window.positions[card] = cellPosition(r, c);
                ++c;
            }
            ++r;
        }
        window.log.clear();
    }

    CardPosition cellPosition(int r, int c) const {
        return {partita.LarghezzaCella * c - partita.LarghezzaCella,
                partita.AltezzaCella * r - partita.AltezzaCella};
    }

    // What is wrong with the model, or nothing: every card once on the play area, four gaps,
    // no card outside it, each picture on its cell, the pool empty.
    std::string tableauFault() const {
        std::array<bool, 41> seen{};
        int cards = 0;
        int gaps = 0;
        for (int r = 0; r <= 4; ++r)
            for (int c = 0; c <= 11; ++c) {
                const int card = partita.Tavolo[r][c];
                auto at = [&] { return " at " + std::to_string(r) + "," + std::to_string(c); };
                if (card == 0) {
                    gaps += r > 0 && c > 0;
                    continue;
                }
                if (r == 0 || c == 0)
                    return "card outside the play area" + at();
                if (card < 1 || card > 40 || seen[card])
                    return "card " + std::to_string(card) + " twice or unknown" + at();
                seen[card] = true;
                ++cards;
                const CardPosition want = cellPosition(r, c);
                const CardPosition got = window.positions[card];
                if (got.left != want.left || got.top != want.top)
                    return "picture of card " + std::to_string(card) + " off its cell" + at();
            }
        if (cards != 40 || gaps != 4)
            return std::to_string(cards) + " cards and " + std::to_string(gaps) + " gaps";
        for (int16_t slot : partita.Mazzo)
            if (slot != 0)
                return "pool not empty";
        return {};
    }

    void expectSoundTableau() const { ASSERT_EQ(tableauFault(), ""); }

    RecordingWindow window;
    ScriptedRandom random;
    Partita partita;
};

// Pads each row to 11 columns with F and fills every F with the lowest card not yet laid out.
constexpr int F = 99;
inline Layout complete(Layout rows) {
    std::set<int> used;
    for (auto& row : rows) {
        row.resize(11, F);
        for (int card : row)
            used.insert(card);
    }
    int next = 1;
    for (auto& row : rows)
        for (int& card : row)
            if (card == F) {
                while (used.count(next))
                    ++next;
                card = next++;
            }
    return rows;
}

// The winning layout: each suit in order from column 1 to 10.
inline Layout wonLayout() {
    return {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
            {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0},
            {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 0},
            {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 0}};
}

} // namespace tolvenare::testing
