// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Can the current deal be won? A depth-first search over the positions that clicks reach,
// within a time and a memory budget.

#include "analysis/board.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvenare::analysis {

enum class Verdict { winnable, unwinnable, unknown };

struct Budget {
    std::chrono::milliseconds time{10000};
    std::size_t memoryBytes = std::size_t{512} << 20;
};

struct Solution {
    Verdict verdict = Verdict::unknown;
    // Winnable: the clicks, in order, that win from the position.
    std::vector<int8_t> clicks;
    // Otherwise: the clicks to the blocked position found that keeps most at a reshuffle (the
    // best of all when the search aims at every dead end and completes).
    std::vector<int8_t> deadEnd;
    uint64_t positions = 0; // distinct positions reached, the start included
    uint64_t deadEnds = 0;  // distinct blocked positions reached (see deadEnd)
    double ms = 0;
};

// What a search must find. A verdict alone lets it leave out every position from which the won
// one is out of reach; a player that stops in the best blocked position needs every one.
enum class Aim { verdict, everyDeadEnd };

Solution solve(const Board& start, const Budget& budget, Aim aim);

// For each card, every cell it may stand in in a position that clicks reach from `board` (its
// own among them): a least fixpoint of what clicks can do, which may allow more than they reach.
std::array<uint64_t, kCards + 1> reachableCells(const Board& board);

// Whether the fixpoint of `reachableCells` rules out the won position: no suit, or no k suits
// among them, has rows that all its cards may reach at their columns. A search for the verdict
// leaves such positions out, so it must never be true where a win can be reached.
bool winOutOfReach(const Board& board);

// What a blocked position is worth to the next deal: the cards its reshuffle keeps in runs
// that start with an ace.
int keptInRuns(const Board& blocked);

} // namespace tolvenare::analysis
