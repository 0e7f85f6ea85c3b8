// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which of a position's clicks the solver's search follows: those of a stubborn set, which keeps
// every dead end reachable (stubborn_sets.cpp says why).

#include "analysis/board.h"
#include "analysis/reach.h"

#include <array>
#include <optional>

namespace tolvenare::analysis {

// Keeps in `moves`, the position's `count` clicks that move a card, those of the smallest
// stubborn set found, and returns how many: the quick sets, and where `fine` the finer ones too,
// which use the board's `standing`, made here if it is not made yet.
int stubbornMoves(const Board& board, std::array<Move, 8>& moves, int count, bool fine,
                  std::optional<Standing>& standing);

} // namespace tolvenare::analysis
