// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/tests/rules_fixture.h"

using namespace tolvenare;
using tolvenare::testing::complete;
using tolvenare::testing::F;
using tolvenare::testing::Layout;
using tolvenare::testing::RulesTest;
using tolvenare::testing::wonLayout;

namespace {

// No move left: every gap follows a ten, and the rows are out of order.
Layout blockedLayout() {
    return complete({{5, 10, 0}, {15, 20, 0}, {25, 30, 0}, {35, 40, 0}});
}

struct Outcome {
    bool won;
    int16_t attempt;
    const char* title;
    const char* prompt;
};

const Outcome kOutcomes[] = {
    {false, 1, "Ce la puoi ancora fare.....", "2° Tentativo"},
    {false, 2, "Ce la puoi ancora fare.....", "3° Tentativo"},
    {false, 3, "Peccato !!!", "Altra partita?"},
    {true, 1, "Complimenti!", "Altra partita?"},
    {true, 2, "Complimenti!", "Altra partita?"},
    {true, 3, "Complimenti!", "Altra partita?"},
};

} // namespace

TEST_F(RulesTest, NoDialogWhileAMoveRemains) {
    const Layout withMoves[] = {
        complete({{0, F, F, F, F, F, F, F, F, F, F}, {15, 20, 0}, {25, 30, 0}, {35, 40, 0}}),
        complete({{5, 10, 0}, {15, 20, 0}, {25, 30, 0}, {35, 36, 0}}), // a gap after a 6
        complete({{5, 10, 0}, {15, 20, 0}, {25, 30, 0}, {35, F, F, F, F, F, F, F, F, 39, 0}}),
    };
    for (const Layout& layout : withMoves) {
        partita.Tavolo = {};
        layOut(layout);
        partita.Tentativo = 1;
        partita.Controllo();
        EXPECT_EQ(partita.Mosse, -1);
        EXPECT_TRUE(window.questions.empty());
        EXPECT_EQ(partita.Tentativo, 1);
    }
}

TEST_F(RulesTest, GapAfterAGapOffersNoMove) {
    layOut(complete({{5, 10, 0, 0}, {15, 20}, {25, 30, 0, 0}, {35, 40}}));
    partita.Controllo();
    EXPECT_EQ(partita.Mosse, 0);
}

TEST_F(RulesTest, OutcomesTable) {
    for (const Outcome& o : kOutcomes) {
        for (bool yes : {true, false}) {
            SCOPED_TRACE(std::string(o.title) + " at " + std::to_string(o.attempt) +
                         (yes ? " Yes" : " No"));
            partita.Tavolo = {};
            layOut(o.won ? wonLayout() : blockedLayout());
            window.questions.clear();
            window.closed = false;
            window.answers = {yes};
            partita.Tentativo = o.attempt;

            partita.Controllo();

            ASSERT_EQ(window.questions.size(), 1u);
            EXPECT_EQ(window.questions[0].first, o.title);
            EXPECT_EQ(window.questions[0].second, o.prompt);
            EXPECT_EQ(window.count("win tune"), o.won ? 1 : 0);
            if (o.won) { // the win tune starts before the dialog
                EXPECT_LT(std::find(window.log.begin(), window.log.end(), "win tune"),
                          std::find(window.log.begin(), window.log.end(), "ask"));
            }
            EXPECT_TRUE(partita.Esito.empty());
            bool lastQuestion = std::string(o.prompt) == "Altra partita?";
            EXPECT_EQ(window.closed, !yes);
            EXPECT_EQ(window.count("Nuova_Click"), yes && lastQuestion ? 1 : 0);
            if (yes && lastQuestion) {
                EXPECT_EQ(partita.Tentativo, 1);
            } else if (yes) {
                EXPECT_EQ(partita.Tentativo, o.attempt + 1);
                ASSERT_NO_FATAL_FAILURE(expectSoundTableau()) << "reshuffled and dealt again";
            }
        }
    }
}

TEST_F(RulesTest, ReshuffleKeepsTheRunFromColumnOne) {
    struct Kept {
        const char* what;
        Layout row1;         // row 1; the other rows are blocked filler
        int16_t breakColumn; // the break column of row 1
        std::vector<int> run;
    };
    const Kept cases[] = {
        {"ace, 2, 3 then the 5", {{1, 2, 3, 5, F, F, F, F, F, F, 0}}, 4, {1, 2, 3}},
        {"a complete row keeps ace to 9",
         {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
         10,
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a lone ace", {{1, 0}}, 2, {1}},
        {"a card other than an ace is kept alone", {{7, 8, 9, F, F, F, F, F, F, F, 0}}, 2, {7}},
    };
    for (const Kept& k : cases) {
        SCOPED_TRACE(k.what);
        partita.Tavolo = {};
        Layout layout = k.row1;
        layout.push_back({21, 0});
        layout.push_back({31, 0});
        layout.push_back({11, 0});
        layOut(complete(layout));

        partita.Rimescola();

        EXPECT_EQ(partita.Partenza[1], k.breakColumn);
        for (size_t i = 0; i < k.run.size(); ++i)
            EXPECT_EQ(partita.Tavolo[1][i + 1], k.run[i]);
        EXPECT_EQ(partita.Tavolo[1][k.breakColumn], 0) << "the break cell stays empty";
        for (int c = k.breakColumn + 1; c <= 11; ++c)
            EXPECT_NE(partita.Tavolo[1][c], 0) << "column " << c << " dealt";
        ASSERT_NO_FATAL_FAILURE(expectSoundTableau());
    }
}

TEST_F(RulesTest, BreaksAtTenTenTwoTwoDealTwentyCards) {
    layOut(complete({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                     {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                     {25, 0, F, F, F, F, F, F, F, F, 0},
                     {35, 0, F, F, F, F, F, F, F, F, 0}}));
    partita.Rimescola();
    EXPECT_EQ(partita.NumCarte, 20);
    EXPECT_EQ(partita.Partenza, (std::array<int16_t, 5>{0, 10, 10, 2, 2}));
    ASSERT_NO_FATAL_FAILURE(expectSoundTableau());
    EXPECT_EQ(partita.Tavolo[1][10], 0);
    EXPECT_NE(partita.Tavolo[1][11], 0);
}

TEST_F(RulesTest, FourTensInColumnOneStayBlockedToTheLastAttempt) {
    window.partita = nullptr; // the last answer ends the sequence
    layOut(complete({{10, 0}, {20, 0}, {30, 0}, {40, 0}}));
    partita.Tentativo = 1;
    window.answers = {true, true, false};
    for (int click = 0; click < 3; ++click) {
        partita.Carta_Click(partita.Tavolo[1][5]);
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(partita.Tavolo[r][1], 10 * r);
            EXPECT_EQ(partita.Tavolo[r][2], 0);
        }
    }
    ASSERT_EQ(window.questions.size(), 3u);
    EXPECT_EQ(window.questions[0].second, "2° Tentativo");
    EXPECT_EQ(window.questions[1].second, "3° Tentativo");
    EXPECT_EQ(window.questions[2].first, "Peccato !!!");
    EXPECT_EQ(window.questions[2].second, "Altra partita?");
    EXPECT_TRUE(window.closed);
}
