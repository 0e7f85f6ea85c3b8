#include "rules/carte.h"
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

TEST_F(RulesTest, CellGeometryRoundTrips) {
    EXPECT_FLOAT_EQ(partita.LarghezzaCella, 46.666668f);
    EXPECT_FLOAT_EQ(partita.AltezzaCella, 74.0f);
    CardPosition corner = cellPosition(4, 11);
    EXPECT_FLOAT_EQ(corner.left, 10 * partita.LarghezzaCella);
    EXPECT_FLOAT_EQ(corner.top, 3 * partita.AltezzaCella);
    EXPECT_EQ(cellPosition(1, 1).left, 0.0f);
    EXPECT_EQ(cellPosition(1, 1).top, 0.0f);
}
