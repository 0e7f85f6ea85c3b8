// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole games by the rules: a first deal, clicks by a player until no move is left, a reshuffle
// that keeps each row's run, three deals at most. A player sees only the current deal.

#include "analysis/board.h"
#include "analysis/solver.h"

#include <cstdint>
#include <random>

namespace tolvenare::analysis {

enum class PlayerKind {
    random, // a uniformly random click among those that move a card
    greedy, // the best click by a one-step rule (see players.cpp)
    strong, // the solver on each deal; a lost deal ends in the dead end that keeps most
};

using Chance = std::mt19937_64;

// The chance of game `index` of a run seeded with `seed`: the same whatever thread plays it.
Chance gameChance(uint64_t seed, uint64_t index);

Board dealFirst(Chance& chance);
// The reshuffle of a blocked board and the redeal of the gathered cards.
void reshuffle(Board& board, Chance& chance);
// Clicks until no move is left; `budget` is the solver's, for the strong player. True when the
// solver ran out of budget, so that the strong player's figures depend on the machine.
bool playDeal(PlayerKind player, Board& board, Chance& chance, const Budget& budget);

struct GameResult {
    int wonAtDeal = 0;   // 1..3, or 0 for a lost game
    int unsureDeals = 0; // deals on which the strong player's solver ran out of budget
};

GameResult playGame(PlayerKind player, Chance& chance, const Budget& budget);

} // namespace tolvenare::analysis
