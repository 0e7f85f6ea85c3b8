// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where column 1 has exactly one gap, clicks on its aces turn any order of them into any other
// (each click sends an ace to that gap) and move nothing else, so all those positions reach
// the same positions: a class, of which a search may keep one, the one settleAces() leads to.
// With two gaps or more in column 1 the orders are not all reachable from one another.

#include "analysis/board.h"
#include "analysis/position_code.h"

#include <array>
#include <vector>

namespace tolvenare::analysis {

// Whether column 1 has exactly one gap.
bool acesMayReorder(const Board& board);

// The clicks on the aces of column 1 that bring them to the order kept for their class: each
// ace beside its two where the two stands in column 2 of a row whose column 1 an ace may take,
// the others by suit from the top, the gap last.
struct AceClicks {
    std::array<Move, 8> moves;
    int count = 0;
};
AceClicks settleAces(const Board& board);

// `key`, the key of `board`, turned into that of the position kept for its class, if it
// belongs to one.
void settleKey(const PositionCode& code, const Board& board, PositionCode::Key& key);

// Every position of `board`'s class, `board` among them (`board` alone where it belongs to
// none).
std::vector<Board> aceOrders(const Board& board);

// The fewest clicks on aces that lead from `from` to `to`, two positions of one class.
std::vector<int8_t> reorderClicks(const Board& from, const Board& to);

} // namespace tolvenare::analysis
