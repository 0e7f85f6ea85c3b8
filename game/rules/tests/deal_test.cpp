// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/tests/rules_fixture.h"

#include <algorithm>
#include <set>

using namespace tolvenare;
using tolvenare::testing::RulesTest;

namespace {

// The value of u that draws slot k of a pool of n cards.
float drawing(int k, int n) {
    return (k + 0.5f) / static_cast<float>(n + 1);
}

} // namespace

TEST_F(RulesTest, NewGameLeavesColumnTwoEmpty) {
    for (int game = 0; game < 50; ++game) {
        partita.newGame();
        ASSERT_NO_FATAL_FAILURE(expectSoundTableau());
        for (int r = 1; r <= 4; ++r)
            ASSERT_EQ(partita.Tavolo[r][2], 0) << "row " << r;
        EXPECT_EQ(partita.Tentativo, 1);
        EXPECT_EQ(partita.NumCarte, 40);
        EXPECT_EQ(partita.Riga, 4);
        EXPECT_EQ(partita.Colonna, 12);
    }
    EXPECT_EQ(random.reseeds, 50) << "every deal starts from a fresh seed";
}

TEST_F(RulesTest, NewGameParksThePicturesAndStartsTheMusicBeforeTheDeal) {
    partita.newGame();
    ASSERT_EQ(window.log.size(), 81u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(window.log[i], "move " + std::to_string(i + 1));
    EXPECT_EQ(window.log[40], "music");
    // The deal places the cards in the order drawn.
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(window.log[40 + i], "move " + std::to_string(partita.Estratte[i]));
}

TEST_F(RulesTest, DrawsOfEmptySlotsAreRepeated) {
    // Pool of 3: slot 0 (always empty), then slot 2, slot 2 again (now empty), slot 0,
    // slot 3, slot 2 again, and slot 1.
    partita.Mazzo = {};
    partita.Mazzo[1] = 7;
    partita.Mazzo[2] = 8;
    partita.Mazzo[3] = 9;
    partita.NumCarte = 3;
    partita.Partenza = {0, 10, 10, 10, 10}; // one card each into column 11 of rows 1..3
    for (int k : {0, 2, 2, 0, 3, 2, 1})
        random.values.push_back(drawing(k, 3));
    partita.Mescola();
    EXPECT_EQ(partita.Estratte[1], 8);
    EXPECT_EQ(partita.Estratte[2], 9);
    EXPECT_EQ(partita.Estratte[3], 7);
    EXPECT_TRUE(random.values.empty());
    EXPECT_EQ(partita.Tavolo[1][11], 8);
}

TEST_F(RulesTest, DrawBelowOneNeverPassesTheLastSlot) {
    for (int16_t i = 1; i <= 40; ++i)
        partita.Mazzo[i] = i;
    partita.NumCarte = 40;
    random.values.push_back(0x1.fffffep-1f); // the largest float below 1
    partita.Mescola();
    EXPECT_EQ(partita.Estratte[1], 40);
    ASSERT_NO_FATAL_FAILURE(expectSoundTableau());
}

TEST_F(RulesTest, RedealFillsTheCellsAfterEachBreak) {
    // Kept runs: row 1 ace to 3 of Bastoni, row 2 the 4 of Coppe alone, row 3 ace to 9 of
    // Denari, row 4 the 5 of Spade alone; breaks at columns 4, 2, 10 and 2.
    std::set<int> kept = {1, 2, 3, 14, 21, 22, 23, 24, 25, 26, 27, 28, 29, 35};
    layOut({{1, 2, 3}, {14}, {21, 22, 23, 24, 25, 26, 27, 28, 29}, {35}});
    partita.Partenza = {0, 4, 2, 10, 2};
    partita.Mazzo = {};
    int16_t n = 0;
    for (int16_t card = 1; card <= 40; ++card)
        if (!kept.count(card))
            partita.Mazzo[++n] = card;
    partita.NumCarte = n;
    ASSERT_EQ(n, 26);

    partita.Mescola();

    ASSERT_NO_FATAL_FAILURE(expectSoundTableau());
    EXPECT_EQ(partita.Tavolo[1][4], 0);
    EXPECT_EQ(partita.Tavolo[2][2], 0);
    EXPECT_EQ(partita.Tavolo[3][10], 0);
    EXPECT_EQ(partita.Tavolo[4][2], 0);
    EXPECT_EQ(partita.Tavolo[3][9], 29);
    EXPECT_NE(partita.Tavolo[3][11], 0) << "row 3 receives a single card, in column 11";
    EXPECT_EQ(partita.Tavolo[1][3], 3);
}
