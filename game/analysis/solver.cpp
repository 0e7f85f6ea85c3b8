#include "analysis/solver.h"

#include "analysis/position_table.h"

#include <algorithm>
#include <bit>

namespace tolvenare::analysis {

/*
 * Wins are looked for first in two smaller spaces, where no ace is lifted from column 1 (then
 * none that heads a run): most winnable deals have a win there, found in a fraction of the
 * time. Those spaces lose wins, so they never prove anything; a win found there is a real one.
 *
 * The last search is exhaustive: it visits the positions that clicks can reach from the start
 * and answers `unwinnable` only when none of them is won. Two reductions keep every reachable
 * dead end (every blocked position, the won one among them):
 *
 * 1. The table of positions already reached. What can be reached from a position depends on
 *    that position alone, so a position seen before has nothing left to show. The table holds
 *    each position exactly (240 bits), so a position is never mistaken for another.
 *
 * 2. Stubborn sets, a partial-order reduction: in each position only the clicks of a set T are
 *    followed, chosen so that
 *    D0  T holds a click that moves a card (when any does);
 *    D1  a click t of T that moves a card commutes with every click outside T, and no click
 *        outside T can stop t from moving or t stop it: then a path of clicks outside T
 *        followed by t leads where t followed by that path leads;
 *    D2  a click of T that moves nothing keeps moving nothing while only clicks outside T are
 *        made.
 *    Then every dead end reachable by a path w is reachable by a path that starts with a click
 *    of T that moves a card: w must contain a click of T (else a moving click of T would still
 *    move at the end of w, by D1, and the end would not be blocked); the first one, t, moves a
 *    card where w starts (D2), and can be brought to the front (D1). By induction on the length
 *    of w, the reduced search reaches every dead end. T depends on the position alone.
 *
 *    Which clicks interfere. A click on a card 2..10, X, moves it from its cell to the cell
 *    right of X-1. It changes only where X stands and two cells: the one it leaves (now empty,
 *    which can only let a click move) and the one it fills, which no other card can have as
 *    its destination (destinations follow distinct predecessors). So X's click disturbs only
 *    the clicks on X-1 and X+1, whose source or destination depends on where X stands, and,
 *    when X leaves column 1, the aces, whose destination is the first empty cell of column 1.
 *    An ace's click disturbs the other aces, its 2 and the cards 2..10 still in column 1 (cards
 *    2..10 never enter column 1, so that set only shrinks). A click that moves nothing, X, can
 *    only start moving when X-1 moves or the card W right of X-1 leaves; an ace's, when a card
 *    2..10 leaves column 1. So T is closed under: a moving click brings in the clicks it
 *    disturbs; a click that moves nothing brings in the clicks that could make it move (X-1
 *    and W; for an ace, the cards 2..10 in column 1). Each click that moves a card seeds one
 *    closure; the one with the fewest moving clicks is searched.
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

// The moving clicks of the smallest stubborn set (see above) found from the seeds `moves`.
int stubbornMoves(const Board& board, std::array<Move, 8>& moves, int count) {
    uint64_t moving = 0;
    for (int i = 0; i < count; ++i)
        moving |= uint64_t{1} << moves[i].card;
    uint64_t inFirstColumn = 0; // cards 2..10 there
    for (int r = 1; r <= kRows; ++r)
        if (const int8_t card = board.at(r, 1); card % 10 != 1)
            inFirstColumn |= uint64_t{1} << card;
    constexpr uint64_t kAces =
        (uint64_t{1} << 1) | (uint64_t{1} << 11) | (uint64_t{1} << 21) | (uint64_t{1} << 31);

    uint64_t best = 0;
    int bestMoving = count + 1;
    for (int seed = 0; seed < count; ++seed) {
        uint64_t set = uint64_t{1} << moves[seed].card;
        uint64_t todo = set;
        int setMoving = 1;
        while (todo != 0 && setMoving < bestMoving) {
            const int x = std::countr_zero(todo);
            todo &= todo - 1;
            uint64_t more = 0;
            const bool ace = x % 10 == 1;
            if (moving >> x & 1) {
                if (ace)
                    more |= kAces | inFirstColumn;
                else
                    more |= uint64_t{1} << (x - 1);
                if (x % 10 != 0)
                    more |= uint64_t{1} << (x + 1);
                if (inFirstColumn >> x & 1)
                    more |= kAces;
            } else if (ace) {
                more |= inFirstColumn;
            } else {
                more |= uint64_t{1} << (x - 1);
                const int before = board.where(x - 1);
                if (colonnaOf(before) != kColumns)
                    more |= uint64_t{1} << board.at(before + 1);
            }
            more &= ~set;
            for (uint64_t m = more & moving; m != 0; m &= m - 1)
                ++setMoving;
            set |= more;
            todo |= more;
        }
        if (todo == 0 && setMoving < bestMoving) {
            best = set;
            bestMoving = setMoving;
        }
    }
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (best >> moves[i].card & 1)
            moves[kept++] = moves[i];
    return kept;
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

namespace {

using Clock = std::chrono::steady_clock;

// The spaces searched one after the other. The first two leave out clicks that lift an ace from
// column 1, all of them or those of an ace heading a run: that loses wins, so they only serve to
// find a win quickly in a much smaller space, never to prove a loss.
enum class Space { withoutLifts, withoutRunLifts, all };

int movesIn(Space space, const Board& board, std::array<Move, 8>& moves, int count) {
    if (space == Space::all)
        return stubbornMoves(board, moves, count);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        const bool lift = m.card % 10 == 1 && colonnaOf(m.from) == 1;
        const bool headsRun = lift && board.at(m.from + 1) == m.card + 1;
        if (!(space == Space::withoutLifts ? lift : headsRun))
            moves[kept++] = m;
    }
    return kept;
}

enum class Outcome { won, exhausted, outOfBudget };

struct Search {
    Clock::time_point deadline;
    std::size_t memoryBytes;
    Space space;
    Solution& solution;
    int& bestDeadEnd;

    PositionTable table;
    // The positions reached and not yet taken up, by their progress.
    std::array<std::vector<uint32_t>, kCards + 1> open;
    int highest = 0;
    std::size_t openBytes = 0;

    // False when there is no room left for the position.
    bool reach(const Board& board, uint32_t parent, int8_t card) {
        const auto added = table.insert({board.key(), parent, card}, memoryBytes, openBytes);
        if (added != PositionTable::Insert::added)
            return added == PositionTable::Insert::present;
        const int score = progress(board);
        auto& bucket = open[score];
        if (bucket.size() == bucket.capacity()) {
            const std::size_t grown = std::max<std::size_t>(64, 2 * bucket.capacity());
            if (table.bytes() + openBytes + grown * sizeof(uint32_t) > memoryBytes)
                return false;
            openBytes += (grown - bucket.capacity()) * sizeof(uint32_t);
            bucket.reserve(grown);
        }
        bucket.push_back(table.size() - 1);
        highest = std::max(highest, score);
        return true;
    }

    Outcome run(const Board& start) {
        const Outcome outcome = explore(start);
        solution.positions += table.size();
        return outcome;
    }

    Outcome explore(const Board& start) {
        if (!reach(start, PositionTable::kNone, 0))
            return Outcome::outOfBudget;
        for (uint64_t step = 0;; ++step) {
            while (highest > 0 && open[highest].empty())
                --highest;
            if (open[highest].empty())
                return Outcome::exhausted;
            if ((step & 255) == 0 && Clock::now() >= deadline)
                return Outcome::outOfBudget;
            const uint32_t here = open[highest].back();
            open[highest].pop_back();
            Board board = Board::fromKey(table[here].key);
            std::array<Move, 8> moves;
            int count = board.moves(moves);
            if (count == 0) {
                if (board.won()) {
                    solution.clicks = table.clicksTo(here);
                    return Outcome::won;
                }
                if (space == Space::all)
                    ++solution.deadEnds;
                if (const int kept = keptInRuns(board); kept > bestDeadEnd) {
                    bestDeadEnd = kept;
                    solution.deadEnd = table.clicksTo(here);
                }
                continue;
            }
            count = movesIn(space, board, moves, count);
            for (int i = 0; i < count; ++i) {
                board.apply(moves[i]);
                if (!reach(board, here, moves[i].card))
                    return Outcome::outOfBudget;
                board.undo(moves[i]);
            }
        }
    }
};

} // namespace

Solution solve(const Board& start, const Budget& budget) {
    const auto began = Clock::now();
    Solution solution;
    int bestDeadEnd = -1;
    auto finish = [&](Verdict verdict) {
        solution.verdict = verdict;
        if (verdict == Verdict::winnable)
            solution.deadEnd.clear();
        solution.ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        return solution;
    };
    // A sixth of the time without lifts, up to two thirds without lifting an ace that heads a
    // run, the rest for the whole space; time a search leaves unused goes to the next.
    const std::array<std::pair<Space, double>, 3> stages{
        {{Space::withoutLifts, 1.0 / 6}, {Space::withoutRunLifts, 2.0 / 3}, {Space::all, 1.0}}};
    for (const auto& [space, share] : stages) {
        const auto end = began + std::chrono::duration_cast<Clock::duration>(budget.time * share);
        switch (Search{end, budget.memoryBytes, space, solution, bestDeadEnd}.run(start)) {
        case Outcome::won:
            return finish(Verdict::winnable);
        case Outcome::exhausted:
            if (space == Space::all)
                return finish(Verdict::unwinnable);
            break;
        case Outcome::outOfBudget:
            break;
        }
    }
    return finish(Verdict::unknown);
}

} // namespace tolvenare::analysis
