// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The clicks from the start of a search to a position its table holds.

#include "analysis/board.h"
#include "analysis/position_table.h"

#include <cstdint>
#include <vector>

namespace tolvenare::analysis {

// The clicks from `start`, the search's first position, to entry `index` of `table`. An entry
// holds a position, or one kept for its class (see ace_order.h), reached from one of an entry
// before it by the click that its backMove() keeps, or by reordering aces (kReordered).
std::vector<int8_t> clicksTo(const PositionTable& table, const Board& start, uint32_t index);

} // namespace tolvenare::analysis
