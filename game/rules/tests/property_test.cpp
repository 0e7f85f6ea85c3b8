// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/tests/rules_fixture.h"

#include <random>

using namespace tolvenare;
using tolvenare::testing::RulesTest;

namespace {

// Most clicks go to a card that may fill a gap (the card after a gap's left neighbour, or
// any ace), so that games reach their blocked positions quickly; one in four goes to any
// card, most of which cannot move.
int16_t pickCard(const Partita& partita, std::mt19937& chance) {
    if (chance() % 4 == 0)
        return static_cast<int16_t>(1 + chance() % 40);
    int16_t gaps[4][2];
    int n = 0;
    for (int16_t r = 1; r <= 4; ++r)
        for (int16_t c = 1; c <= 11; ++c)
            if (partita.Tavolo[r][c] == 0 && n < 4) {
                gaps[n][0] = r;
                gaps[n][1] = c;
                ++n;
            }
    const int16_t* gap = gaps[chance() % n];
    int16_t left = partita.Tavolo[gap[0]][gap[1] - 1];
    if (left == 0 || left % 10 == 0)
        return static_cast<int16_t>(1 + 10 * (chance() % 4));
    return static_cast<int16_t>(left + 1);
}

} // namespace

// Whole games of random clicks, with random answers to the further attempts: after every
// click the model must still be a legal tableau, and every game must end: a fault that lets
// a position go on for ever fails here instead of hanging. 100 000 games in all, in four
// shards that CTest runs side by side.
class RandomGames : public RulesTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomGames, KeepTheInvariants) {
    constexpr int kGames = 25000;
    // Far above the longest game these clicks make (a few hundred clicks).
    constexpr long kMaxClicksPerGame = 20000;
    std::mt19937 chance(GetParam());
    long clicks = 0;
    int questions = 0;
    window.logging = false;
    for (int game = 0; game < kGames; ++game) {
        partita.newGame();
        window.closed = false;
        // Yes or No at each further attempt; No at the last question ends the game.
        window.answers = {chance() % 8 != 0, chance() % 8 != 0, false};
        window.questions.clear();
        for (long gameClicks = 0; !window.closed; ++gameClicks) {
            ASSERT_LT(gameClicks, kMaxClicksPerGame) << "game " << game << " never ends";
            partita.Carta_Click(pickCard(partita, chance));
            ++clicks;
            ASSERT_NO_FATAL_FAILURE(expectSoundTableau()) << "game " << game << " click " << clicks;
            ASSERT_GE(partita.Tentativo, 1);
            ASSERT_LE(partita.Tentativo, 4);
        }
        questions += static_cast<int>(window.questions.size());
    }
    // Games that never reached a dialog would leave the attempts and the reshuffle untested.
    EXPECT_GE(questions, kGames);
    RecordProperty("clicks", std::to_string(clicks));
    RecordProperty("won", std::to_string(window.winTunes));
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomGames, ::testing::Values(1u, 2u, 3u, 4u));
