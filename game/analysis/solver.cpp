#include "analysis/solver.h"

#include "analysis/position_table.h"

#include <algorithm>
#include <bit>

namespace tolvenare::analysis {

/*
 * The search is exhaustive: it visits the positions that clicks can reach from the start and
 * answers `unwinnable` only when none of them is won. Two reductions keep every reachable dead
 * end (every blocked position, the won one among them):
 *
 * 1. The table of positions already reached. What can be reached from a position depends on
 *    that position alone, so a position seen before has nothing left to show. The table holds
 *    each position exactly (220 bits, every card's cell), so a position is never mistaken for
 *    another.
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
 * verdict. First come the positions reached without lifting an ace from column 1, then those
 * that needed the lift of an ace heading no run, then the rest: most winnable deals have a win
 * in the first tier, a much smaller space. A position met again at a lower tier is taken up
 * again there. Within a tier, the position with the most cards in runs from column 1 comes
 * first, the newest of those first, so the search runs deep along the progress it makes. When
 * the time or the memory runs out before every reached position has been taken up, the answer
 * is `unknown`.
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

constexpr uint64_t kAces =
    (uint64_t{1} << 1) | (uint64_t{1} << 11) | (uint64_t{1} << 21) | (uint64_t{1} << 31);
constexpr uint64_t kTens = kAces << 9;
constexpr uint64_t kAllCards = ((uint64_t{1} << kCards) - 1) << 1;

// The moving clicks of the smallest stubborn set (see above) found from the seeds `moves`. The
// closure adds what each click brings a whole frontier at a time: X-1 for every card 2..10, X+1
// for every moving card but a ten, the aces and the cards 2..10 of column 1 as the rules above
// say, and, one by one, the card right of X-1 for a card 2..10 that does not move.
int stubbornMoves(const Board& board, std::array<Move, 8>& moves, int count) {
    uint64_t moving = 0;
    for (int i = 0; i < count; ++i)
        moving |= uint64_t{1} << moves[i].card;
    uint64_t inFirstColumn = 0; // cards 2..10 there
    for (int r = 1; r <= kRows; ++r)
        if (const int8_t card = board.at(r, 1); card % 10 != 1)
            inFirstColumn |= uint64_t{1} << card;
    inFirstColumn &= kAllCards;
    // The cells of column 11, which have no cell right of them.
    constexpr uint64_t kLastColumn =
        (uint64_t{1} << cellOf(1, kColumns)) | (uint64_t{1} << cellOf(2, kColumns)) |
        (uint64_t{1} << cellOf(3, kColumns)) | (uint64_t{1} << cellOf(4, kColumns));

    // A closure that takes in every moving click is no smaller than following them all, so it
    // is left as soon as it does; a single moving click needs no closure at all.
    uint64_t best = kAllCards;
    int bestMoving = count;
    for (int seed = 0; seed < count && bestMoving > 1; ++seed) {
        uint64_t set = uint64_t{1} << moves[seed].card;
        int setMoving = 1;
        for (uint64_t fresh = set; fresh != 0 && setMoving < bestMoving;) {
            const uint64_t movingFresh = fresh & moving;
            uint64_t more = (fresh & ~kAces) >> 1 | (movingFresh & ~kTens) << 1;
            if ((movingFresh & kAces) != 0)
                more |= kAces | inFirstColumn;
            if ((movingFresh & inFirstColumn) != 0)
                more |= kAces;
            if ((fresh & ~moving & kAces) != 0)
                more |= inFirstColumn;
            for (uint64_t f = fresh & ~moving & ~kAces; f != 0; f &= f - 1) {
                // Without a branch: a predecessor in column 11 has nothing right of it.
                const int before = board.where(std::countr_zero(f) - 1);
                const uint64_t last = kLastColumn >> before & 1;
                more |= (uint64_t{1} << board.at(before + 1 - static_cast<int>(last))) & (last - 1);
            }
            fresh = more & ~set & kAllCards;
            set |= fresh;
            setMoving += std::popcount(fresh & moving);
        }
        if (setMoving < bestMoving) {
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

// The three tiers of the search's order: positions reached without lifting an ace from
// column 1, with lifting one that heads no run, with lifting one that heads a run.
constexpr int kTiers = 3;

int tierOf(const Board& board, const Move& m) {
    if (m.card % 10 != 1 || colonnaOf(m.from) != 1)
        return 0;
    return board.at(m.from + 1) == m.card + 1 ? 2 : 1;
}

enum class Outcome { won, exhausted, outOfBudget };

struct Search {
    Clock::time_point deadline;
    std::size_t memoryBytes;
    Solution& solution;

    PositionTable table{};
    // The positions reached and not yet taken up, by tier and progress.
    std::array<std::array<std::vector<uint32_t>, kCards + 1>, kTiers> open{};
    std::array<int, kTiers> highest{};
    std::size_t openBytes = 0;
    int bestDeadEnd = -1;

    bool push(int tier, int score, uint32_t index) {
        auto& bucket = open[tier][score];
        if (bucket.size() == bucket.capacity()) {
            const std::size_t grown = std::max<std::size_t>(64, 2 * bucket.capacity());
            if (table.bytes() + openBytes + grown * sizeof(uint32_t) > memoryBytes)
                return false;
            openBytes += (grown - bucket.capacity()) * sizeof(uint32_t);
            bucket.reserve(grown);
        }
        bucket.push_back(index);
        highest[tier] = std::max(highest[tier], score);
        return true;
    }

    // False when there is no room left for the position. A position met again at a lower tier
    // is taken up again there.
    bool reach(const Board& board, uint32_t parent, int tier) {
        uint32_t index = 0;
        const auto added = table.insert(board.key(), parent, tier, memoryBytes, openBytes, index);
        if (added == PositionTable::Insert::full)
            return false;
        if (added == PositionTable::Insert::present) {
            if (table[index].tier() <= tier)
                return true;
            table[index].setTier(tier);
        }
        return push(tier, progress(board), index);
    }

    // The next position to take up, lowest tier and most progress first, with its tier.
    bool next(uint32_t& index, int& tier) {
        for (tier = 0; tier < kTiers; ++tier) {
            int& h = highest[tier];
            while (h > 0 && open[tier][h].empty())
                --h;
            if (!open[tier][h].empty()) {
                index = open[tier][h].back();
                open[tier][h].pop_back();
                return true;
            }
        }
        return false;
    }

    Outcome run(const Board& start) {
        const Outcome outcome = explore(start);
        solution.positions = table.size();
        return outcome;
    }

    Outcome explore(const Board& start) {
        if (!reach(start, PositionTable::kNone, 0))
            return Outcome::outOfBudget;
        uint32_t here = 0;
        int tier = 0;
        for (uint64_t step = 0; next(here, tier); ++step) {
            if ((step & 255) == 0 && Clock::now() >= deadline)
                return Outcome::outOfBudget;
            PositionTable::Entry& entry = table[here];
            // Stale: met again at a lower tier since, or taken up at this tier already.
            if (entry.tier() < tier || entry.takenUp() <= tier)
                continue;
            const bool first = entry.takenUp() == PositionTable::kNever;
            entry.setTakenUp(tier);
            Board board = Board::fromKey(entry.key());
            std::array<Move, 8> moves;
            int count = board.moves(moves);
            if (count == 0) {
                if (board.won()) {
                    solution.clicks = table.clicksTo(here);
                    return Outcome::won;
                }
                if (!first)
                    continue;
                ++solution.deadEnds;
                if (const int kept = keptInRuns(board); kept > bestDeadEnd) {
                    bestDeadEnd = kept;
                    solution.deadEnd = table.clicksTo(here);
                }
                continue;
            }
            count = stubbornMoves(board, moves, count);
            // The children's slots are fetched from memory side by side before any is looked up.
            for (int i = 0; i < count; ++i) {
                board.apply(moves[i]);
                table.prefetch(board.key());
                board.undo(moves[i]);
            }
            for (int i = 0; i < count; ++i) {
                const int childTier = std::max(tier, tierOf(board, moves[i]));
                board.apply(moves[i]);
                if (!reach(board, here, childTier))
                    return Outcome::outOfBudget;
                board.undo(moves[i]);
            }
        }
        return Outcome::exhausted;
    }
};

} // namespace

Solution solve(const Board& start, const Budget& budget) {
    const auto began = Clock::now();
    Solution solution;
    Search search{began + budget.time, budget.memoryBytes, solution};
    const Outcome outcome = search.run(start);
    solution.verdict = outcome == Outcome::won         ? Verdict::winnable
                       : outcome == Outcome::exhausted ? Verdict::unwinnable
                                                       : Verdict::unknown;
    if (outcome == Outcome::won)
        solution.deadEnd.clear();
    solution.ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    return solution;
}

} // namespace tolvenare::analysis
