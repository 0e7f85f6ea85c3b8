// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ace_order.h"

#include "rules/card.h"

#include <algorithm>
#include <bit>

namespace tolvenare::analysis {

bool acesMayReorder(const Board& board) {
    const uint64_t gaps = board.gaps() & columnCells(1);
    return gaps != 0 && (gaps & (gaps - 1)) == 0; // std::popcount is a call on plain x86-64
}

AceClicks settleAces(const Board& board) {
    // Column 1 by row, and the order kept: 0 for the gap, -1 for a row whose column 1 holds a
    // card 2..10.
    std::array<int8_t, kRows> now{};
    std::array<int8_t, kRows> target{};
    int gap = 0;
    for (int r = 0; r < kRows; ++r) {
        now[r] = board.at(r + 1, 1);
        target[r] = now[r] == 0 || isAce(now[r]) ? 0 : -1;
        if (now[r] == 0)
            gap = r;
    }
    const auto inColumn1 = [&](int ace) { return columnOf(board.where(ace)) == 1; };
    for (int r = 0; r < kRows; ++r) {
        const int8_t beside = board.at(r + 1, 2);
        if (target[r] == 0 && beside % 10 == 2 && inColumn1(beside - 1))
            target[r] = static_cast<int8_t>(beside - 1);
    }
    int free = 0;
    for (int8_t ace = 1; ace < kCards; ace += 10) {
        if (!inColumn1(ace) || std::find(target.begin(), target.end(), ace) != target.end())
            continue;
        while (target[free] != 0)
            ++free;
        target[free] = ace;
    }

    // Each click fills the gap: with the ace that belongs there, else with one out of place.
    AceClicks clicks;
    for (;;) {
        int from = -1;
        if (target[gap] > 0)
            from = static_cast<int>(std::find(now.begin(), now.end(), target[gap]) - now.begin());
        else
            for (int r = 0; r < kRows && from < 0; ++r)
                if (target[r] >= 0 && now[r] != 0 && now[r] != target[r])
                    from = r;
        if (from < 0)
            return clicks;
        clicks.moves[clicks.count++] = {now[from], static_cast<int8_t>(cellOf(from + 1, 1)),
                                        static_cast<int8_t>(cellOf(gap + 1, 1))};
        std::swap(now[from], now[gap]);
        gap = from;
    }
}

void settleKey(const PositionCode& code, const Board& board, PositionCode::Key& key) {
    if (!acesMayReorder(board))
        return;
    const AceClicks clicks = settleAces(board);
    for (int i = 0; i < clicks.count; ++i)
        code.apply(key, clicks.moves[i]);
}

std::vector<Board> aceOrders(const Board& board) {
    if (!acesMayReorder(board))
        return {board};
    std::array<std::array<int8_t, kColumns>, kRows> rows{};
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            rows[r - 1][c - 1] = board.at(r, c);
    std::vector<int> free;
    std::vector<int8_t> order;
    for (int r = 0; r < kRows; ++r)
        if (rows[r][0] == 0 || isAce(rows[r][0])) {
            free.push_back(r);
            order.push_back(rows[r][0]);
        }
    std::sort(order.begin(), order.end());
    std::vector<Board> boards;
    do {
        for (std::size_t i = 0; i < free.size(); ++i)
            rows[free[i]][0] = order[i];
        boards.push_back(Board::fromRows(rows));
    } while (std::next_permutation(order.begin(), order.end()));
    return boards;
}

std::vector<int8_t> reorderClicks(const Board& from, const Board& to) {
    // Breadth first among the class's orders, 24 at most.
    struct Reached {
        Board board;
        int before;
        int8_t ace;
    };
    std::vector<Reached> reached{{from, -1, 0}};
    std::size_t at = 0;
    for (; at < reached.size() && reached[at].board != to; ++at)
        for (int8_t ace = 1; ace < kCards; ace += 10) {
            const int cell = reached[at].board.where(ace);
            if (columnOf(cell) != 1)
                continue;
            Board next = reached[at].board;
            next.apply(
                {ace, static_cast<int8_t>(cell), static_cast<int8_t>(next.destination(ace))});
            if (std::none_of(reached.begin(), reached.end(),
                             [&](const Reached& r) { return r.board == next; }))
                reached.push_back({next, static_cast<int>(at), ace});
        }
    std::vector<int8_t> clicks;
    if (at == reached.size())
        return clicks; // not of one class
    for (int i = static_cast<int>(at); reached[i].before >= 0; i = reached[i].before)
        clicks.push_back(reached[i].ace);
    std::reverse(clicks.begin(), clicks.end());
    return clicks;
}

} // namespace tolvenare::analysis
