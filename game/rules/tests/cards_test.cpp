// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/card.h"
#include "rules/tests/rules_fixture.h"

using namespace tolvenare;
using tolvenare::testing::RulesTest;

TEST(Cards, AcesTensAndEmpty) {
    for (int16_t n = 0; n <= 40; ++n) {
        bool ace = n == 1 || n == 11 || n == 21 || n == 31;
        bool ten = n == 0 || n == 10 || n == 20 || n == 30 || n == 40;
        EXPECT_EQ(isAce(n), ace) << n;
        EXPECT_EQ(endsSuit(n), ten) << n;
    }
}

// The names the player reads, in the window's tooltips and the solver's moves.
TEST(Cards, NamesAsThePlayerReadsThem) {
    const std::pair<int16_t, const char*> names[] = {{1, "Asso di Bastoni"}, {2, "2 di Bastoni"},
                                                     {10, "10 di Bastoni"},  {11, "Asso di Coppe"},
                                                     {17, "7 di Coppe"},     {21, "Asso di Denari"},
                                                     {29, "9 di Denari"},    {40, "10 di Spade"}};
    for (auto [card, name] : names)
        EXPECT_EQ(cardName(card), name) << card;
}

TEST_F(RulesTest, CardNamesCarryTheBlankOfTheSign) {
    const std::pair<int, const char*> names[] = {{0, ""},
                                                 {1, "Asso di Bastoni"},
                                                 {2, " 2 di Bastoni"},
                                                 {10, " 10 di Bastoni"},
                                                 {11, "Asso di Coppe"},
                                                 {17, " 7 di Coppe"},
                                                 {21, "Asso di Denari"},
                                                 {29, " 9 di Denari"},
                                                 {31, "Asso di Spade"},
                                                 {40, " 10 di Spade"}};
    for (auto [card, name] : names)
        EXPECT_EQ(partita.NomeCarta[card], name) << card;
}

// Every picture the deal places stands on its cell, and a click reads that place back as the
// same cell: card 2, dealt into the far corner, leaves it for the gap right of its ace.
TEST_F(RulesTest, CellGeometryRoundTrips) {
    EXPECT_FLOAT_EQ(partita.LarghezzaCella, 46.666668f);
    EXPECT_FLOAT_EQ(partita.AltezzaCella, 74.0f);
    // The deal draws card 1, then 3 to 40, then 2, each by the value that picks its slot.
    auto draw = [&](int card) { random.values.push_back((card + 0.5f) / 41); };
    draw(1);
    for (int card = 3; card <= 40; ++card)
        draw(card);
    draw(2);
    partita.newGame();
    ASSERT_EQ(partita.Tavolo[1][1], 1);
    ASSERT_EQ(partita.Tavolo[4][11], 2);
    auto expectOnCell = [&](int card, int r, int c) {
        SCOPED_TRACE("card " + std::to_string(card));
        EXPECT_FLOAT_EQ(window.positions[card].left, (c - 1) * partita.LarghezzaCella);
        EXPECT_FLOAT_EQ(window.positions[card].top, (r - 1) * partita.AltezzaCella);
    };
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 11; ++c)
            if (partita.Tavolo[r][c] != 0)
                expectOnCell(partita.Tavolo[r][c], r, c);

    partita.Carta_Click(2);
    EXPECT_NEAR(partita.ColonnaCarta, 11, 1e-4);
    EXPECT_NEAR(partita.RigaCarta, 4, 1e-4);
    EXPECT_EQ(partita.Tavolo[4][11], 0);
    EXPECT_EQ(partita.Tavolo[1][2], 2);
    expectOnCell(2, 1, 2);
}
