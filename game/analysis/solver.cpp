#include "analysis/solver.h"

#include "analysis/position_table.h"

#include <algorithm>

namespace tolvenare::analysis {

/*
 * The search is exhaustive: it visits the positions that clicks can reach from the start and
 * answers `unwinnable` only when none of them is won. Two reductions keep every reachable dead
 * end (every blocked position, the won one among them):
 *
 * 1. The table of positions already reached. What can be reached from a position depends on
 *    that position alone, so a position seen before has nothing left to show. The table holds
 *    each position exactly (240 bits), so a position is never mistaken for another.
 *
 * 2. A forced click (a persistent set of one click). Let t move card L+1 from cell a into the
 *    gap g whose left neighbour is L. If on every path of other clicks t stays possible and each
 *    of those clicks commutes with t, then any dead end reachable from here is reachable by a
 *    path that starts with t (move t to the front: each click it passes commutes with it, and t
 *    cannot be missing from a path that ends blocked, because t stays possible until played). By
 *    induction on the length of the path, following only t here keeps every dead end. This holds
 *    when:
 *    - L can never move: it is frozen (below). Then only L+1 can ever fill g, and L+1 can only
 *      go to g, so t stays possible until it is played, and no other click touches a or g;
 *    - no other click reads a: the only one that could is L+2 into an empty a+1, right of L+1.
 *      It never happens when a is in column 11, when L+1 is a ten, when a+1 holds L+2 (which
 *      cannot move while L+1 stays at a) or when a+1 holds a frozen card.
 *    Frozen cards: when column 1 holds the four aces, no cell of column 1 can ever empty (only
 *    aces move there, and an ace only moves to an empty one), so the aces never move. A card
 *    whose predecessor is frozen is frozen too when the cell right of the predecessor holds it,
 *    or holds another frozen card, or does not exist (column 11): its only destination is then
 *    never empty. Without the four aces in column 1 no card is taken as frozen.
 *    The choice depends on the position alone, as the induction needs.
 *
 * The order in which positions are taken up only decides how soon a win is found, never the
 * verdict: the position with the most cards in runs from column 1 comes first, the newest of
 * those first, so the search runs deep along the progress it makes. When the time or the memory
 * runs out before every reached position has been taken up, the answer is `unknown`.
 */

namespace {

// Cards in runs from column 1 headed by an ace: 40 for the won position.
int progress(const Board& board) {
    int cards = 0;
    for (int r = 1; r <= kRows; ++r) {
        const int8_t head = board.at(r, 1);
        if (head % 10 != 1)
            continue;
        int c = 1;
        while (c < 10 && board.at(r, c + 1) == head + c)
            ++c;
        cards += c;
    }
    return cards;
}

// The cards that no click can ever move again (see above), one bit per card.
uint64_t frozenCards(const Board& board) {
    uint64_t frozen = 0;
    for (int r = 1; r <= kRows; ++r) {
        if (board.at(r, 1) % 10 != 1)
            return 0;
        frozen |= uint64_t{1} << board.at(r, 1);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (int card = 2; card <= kCards; ++card) {
            if (card % 10 == 1 || (frozen >> card & 1) || !(frozen >> (card - 1) & 1))
                continue;
            const int before = board.where(card - 1);
            const int8_t right = colonnaOf(before) == kColumns ? int8_t{-1} : board.at(before + 1);
            if (right < 0 || right == card || (right > 0 && (frozen >> right & 1))) {
                frozen |= uint64_t{1} << card;
                grew = true;
            }
        }
    }
    return frozen;
}

// A click that may be played alone here without losing a dead end (see above), or none.
bool forcedMove(const Board& board, const std::array<Move, 8>& moves, int count, Move& forced) {
    const uint64_t frozen = frozenCards(board);
    if (frozen == 0)
        return false;
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (m.card % 10 == 1 || !(frozen >> (m.card - 1) & 1))
            continue;
        const int8_t next = colonnaOf(m.from) == kColumns ? int8_t{-1} : board.at(m.from + 1);
        if (next < 0 || m.card % 10 == 0 || next == m.card + 1 ||
            (next > 0 && (frozen >> next & 1))) {
            forced = m;
            return true;
        }
    }
    return false;
}

} // namespace

int keptInRuns(const Board& blocked) {
    int kept = 0;
    const Reshuffle keeps = blocked.reshuffle();
    for (int r = 1; r <= kRows; ++r)
        if (blocked.at(r, 1) % 10 == 1)
            kept += keeps.partenza[r - 1] - 1;
    return kept;
}

Solution solve(const Board& start, const Budget& budget) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const auto deadline = began + budget.time;
    Solution solution;
    PositionTable table;
    // The positions reached and not yet taken up, by their progress.
    std::array<std::vector<uint32_t>, kCards + 1> open;
    int highest = 0;
    std::size_t openBytes = 0;
    auto finish = [&](Verdict verdict) {
        solution.verdict = verdict;
        solution.positions = table.size();
        solution.ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        return solution;
    };
    // False when there is no room left for the position.
    auto reach = [&](const Board& board, uint32_t parent, int8_t card) {
        const auto added = table.insert({board.key(), parent, card}, budget.memoryBytes, openBytes);
        if (added != PositionTable::Insert::added)
            return added == PositionTable::Insert::present;
        const int score = progress(board);
        auto& bucket = open[score];
        if (bucket.size() == bucket.capacity()) {
            const std::size_t grown = std::max<std::size_t>(64, 2 * bucket.capacity());
            if (table.bytes() + openBytes + grown * sizeof(uint32_t) > budget.memoryBytes)
                return false;
            openBytes += (grown - bucket.capacity()) * sizeof(uint32_t);
            bucket.reserve(grown);
        }
        bucket.push_back(table.size() - 1);
        highest = std::max(highest, score);
        return true;
    };

    if (!reach(start, PositionTable::kNone, 0))
        return finish(Verdict::unknown);
    int bestDeadEnd = -1;
    for (uint64_t step = 0;; ++step) {
        while (highest > 0 && open[highest].empty())
            --highest;
        if (open[highest].empty())
            return finish(Verdict::unwinnable);
        if ((step & 255) == 0 && Clock::now() >= deadline)
            return finish(Verdict::unknown);
        const uint32_t here = open[highest].back();
        open[highest].pop_back();
        Board board = Board::fromKey(table[here].key);
        std::array<Move, 8> moves;
        int count = board.moves(moves);
        if (count == 0) {
            if (board.won()) {
                solution.clicks = table.clicksTo(here);
                solution.deadEnd.clear();
                return finish(Verdict::winnable);
            }
            if (const int kept = keptInRuns(board); kept > bestDeadEnd) {
                bestDeadEnd = kept;
                solution.deadEnd = table.clicksTo(here);
            }
            continue;
        }
        if (Move forced; forcedMove(board, moves, count, forced)) {
            moves[0] = forced;
            count = 1;
        }
        for (int i = 0; i < count; ++i) {
            board.apply(moves[i]);
            if (!reach(board, here, moves[i].card))
                return finish(Verdict::unknown);
            board.undo(moves[i]);
        }
    }
}

} // namespace tolvenare::analysis
