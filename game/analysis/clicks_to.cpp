// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/clicks_to.h"

#include "analysis/ace_order.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tolvenare::analysis {

namespace {

// The entry holding `board`, kept for itself or for its class, if it was added before `limit`.
// A cell a card could never have stood in shares its number with another, so the entry's
// position is compared too.
bool entryBefore(const PositionTable& table, const Board& board, uint32_t limit, uint32_t& index) {
    const PositionCode& code = table.code();
    const auto holds = [&](const PositionTable::Key& key, const Board& held) {
        uint32_t found = 0;
        if (!table.lookup(key, table.hash(key), found) || found >= limit ||
            code.decode(key) != held)
            return false;
        index = found;
        return true;
    };
    PositionTable::Key key = code.encode(board);
    if (holds(key, board))
        return true;
    if (!acesMayReorder(board))
        return false;
    const AceClicks settle = settleAces(board);
    if (settle.count == 0)
        return false;
    Board kept = board;
    for (int i = 0; i < settle.count; ++i) {
        kept.apply(settle.moves[i]);
        code.apply(key, settle.moves[i]);
    }
    return holds(key, kept);
}

// The entry's position first, then the others of its class.
std::vector<Board> positionsOf(const Board& held) {
    std::vector<Board> positions = aceOrders(held);
    std::iter_swap(positions.begin(), std::find(positions.begin(), positions.end(), held));
    return positions;
}

} // namespace

std::vector<int8_t> clicksTo(const PositionTable& table, const Board& start, uint32_t index) {
    // Backwards, a position before each click and the click: the click undone in each position
    // of the entry's class in turn gives one that an entry before holds.
    std::vector<std::pair<Board, int8_t>> steps;
    for (uint8_t back; (back = table.back(index)) != PositionTable::kStart;) {
        bool found = false;
        for (const Board& after : positionsOf(table.code().decode(table.key(index)))) {
            if (back == PositionTable::kReordered) {
                found = entryBefore(table, after, index, index);
            } else {
                const auto card = static_cast<int8_t>(back / 4);
                uint64_t gaps = after.gaps();
                for (int skip = back % 4; skip > 0; --skip)
                    gaps &= gaps - 1;
                Board before = after;
                before.apply(
                    {card, after.where(card), static_cast<int8_t>(std::countr_zero(gaps))});
                found = before.destination(card) == after.where(card) &&
                        entryBefore(table, before, index, index);
                if (found)
                    steps.emplace_back(before, card);
            }
            if (found)
                break;
        }
        // Were the entry before not found, the clicks would stop short, and the tests that
        // replay them would show it.
        if (!found)
            break;
    }
    // Forwards, with the clicks on aces that lead to each position from the one before in its
    // class.
    std::vector<int8_t> clicks;
    Board at = start;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (at != step->first)
            for (const int8_t ace : reorderClicks(at, step->first))
                clicks.push_back(ace);
        at = step->first;
        const int8_t card = step->second;
        at.apply({card, at.where(card), static_cast<int8_t>(at.destination(card))});
        clicks.push_back(card);
    }
    return clicks;
}

} // namespace tolvenare::analysis
