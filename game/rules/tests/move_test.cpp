// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/tests/rules_fixture.h"

#include <cmath>

using namespace tolvenare;
using tolvenare::testing::Layout;
using tolvenare::testing::RulesTest;

namespace {

struct Cell {
    int r, c, card;
};

struct MoveCase {
    const char* what;
    Layout layout;
    int16_t click;
    std::vector<Cell> after; // cells that must hold these values after the click
    bool moves;
    bool sound;
};

const MoveCase kMoves[] = {
    {"ace with column 1 full stays", {{2, 0, 1}, {12}, {22}, {32}}, 1, {{1, 3, 1}}, false, false},
    {"ace goes to the first empty column-1 cell from the top",
     {{5, 0, 0, 0, 21}, {0}, {7}, {0}},
     21,
     {{2, 1, 21}, {1, 5, 0}, {4, 1, 0}},
     true,
     false},
    {"ace in column 1 moves up to an empty row above",
     {{0}, {3}, {31}, {4}},
     31,
     {{1, 1, 31}, {3, 1, 0}},
     true,
     false},
    {"a 2 follows its ace into column 2",
     {{5}, {11}, {6, 0, 0, 12}, {7}},
     12,
     {{2, 2, 12}, {3, 4, 0}},
     true,
     true},
    {"a ten follows its nine",
     {{2, 0, 10}, {3}, {4}, {5, 0, 0, 0, 0, 9, 0}},
     10,
     {{4, 7, 10}, {1, 3, 0}},
     true,
     true},
    {"predecessor in column 11 leaves no cell",
     {{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {3, 0, 5}, {6}, {7}},
     5,
     {{2, 3, 5}},
     false,
     false},
    {"predecessor's right-hand cell is taken",
     {{2, 0, 0, 0, 4, 33}, {3, 0, 5}, {6}, {7}},
     5,
     {{2, 3, 5}, {1, 6, 33}},
     false,
     false},
    {"card already right of its predecessor stays",
     {{2, 0, 0, 0, 4, 5}, {3, 0}, {6}, {7}},
     5,
     {{1, 6, 5}},
     false,
     false},
};

} // namespace

TEST_F(RulesTest, MovesTable) {
    for (const MoveCase& m : kMoves) {
        SCOPED_TRACE(m.what);
        partita.Tavolo = {};
        window.positions = {};
        layOut(m.layout);
        partita.Carta_Click(m.click);
        for (Cell cell : m.after)
            EXPECT_EQ(partita.Tavolo[cell.r][cell.c], cell.card) << cell.r << "," << cell.c;
        EXPECT_EQ(window.count("move " + std::to_string(m.click)), m.moves ? 1 : 0);
        EXPECT_EQ(window.count("card sound"), m.sound ? 1 : 0);
        // The check runs once, after the move and its sound.
        ASSERT_EQ(window.count("restart"), 1);
        EXPECT_EQ(window.log.front(), m.moves ? "move " + std::to_string(m.click) : "restart");
        if (m.sound) {
            EXPECT_EQ(window.log[1], "card sound");
        }
    }
}

TEST_F(RulesTest, MovedPictureStandsOnItsNewCell) {
    layOut({{5, 0, 0, 0, 21}, {0}, {7}, {0}});
    partita.Carta_Click(21);
    EXPECT_EQ(window.positions[21].left, 0.0f);
    EXPECT_EQ(window.positions[21].top, partita.AltezzaCella);
}

TEST_F(RulesTest, CardSoundFollowsTheOption) {
    window.soundOn = false;
    layOut({{5}, {11}, {6, 0, 0, 12}, {7}});
    partita.Carta_Click(12);
    EXPECT_EQ(partita.Tavolo[2][2], 12);
    EXPECT_EQ(window.count("card sound"), 0);
}

TEST_F(RulesTest, PictureOffByAFractionStillFindsItsCell) {
    for (float offset : {-0.4f, -0.01f, 0.01f, 0.4f}) {
        SCOPED_TRACE(offset);
        partita.Tavolo = {};
        layOut({{5}, {11}, {6, 0, 0, 12}, {7}});
        window.positions[12].left += offset;
        window.positions[12].top -= offset;
        partita.Carta_Click(12);
        EXPECT_EQ(partita.Tavolo[3][4], 0) << "old cell emptied";
        EXPECT_EQ(partita.Tavolo[2][2], 12);
    }
}

TEST_F(RulesTest, HalfwayIndexRoundsToEven) {
    // The clicked card's old cell comes from its picture's position: a picture read at
    // column 2.5 empties cell 2, one at 3.5 empties cell 4 (not 3, nor 3 and 4).
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}};
    for (auto [column, emptied] : cases) {
        SCOPED_TRACE(column);
        partita.Tavolo = {};
        layOut({{1, 0, 17, 18, 0, 2}, {11}, {21}, {31}});
        window.positions[2].left = (column - 1) * partita.LarghezzaCella;
        partita.Carta_Click(2);
        EXPECT_FLOAT_EQ(partita.ColonnaCarta, column);
        EXPECT_EQ(partita.Tavolo[1][2], 2);
        EXPECT_EQ(partita.Tavolo[1][3], emptied == 3 ? 0 : 17);
        EXPECT_EQ(partita.Tavolo[1][4], emptied == 4 ? 0 : 18);
    }
}
