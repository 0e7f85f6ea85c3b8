// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/solver.h"

#include "analysis/ace_order.h"
#include "analysis/clicks_to.h"
#include "analysis/position_table.h"
#include "analysis/reach.h"
#include "analysis/stubborn_sets.h"

#include <algorithm>
#include <bit>
#include <new>
#include <optional>
#include <utility>

namespace tolvenare::analysis {

/*
 * The search is exhaustive: it visits the positions that clicks can reach from the start and
 * answers `unwinnable` only when none of them is won. Three reductions keep every reachable dead
 * end (every blocked position, the won one among them):
 *
 * 1. The table of positions already reached. What can be reached from a position depends on
 *    that position alone, so a position seen before has nothing left to show. The table holds
 *    each position exactly (every card's cell, numbered among the cells the fixpoint of
 *    reach.h allows it from the start), so a position is never mistaken for another.
 *
 * 2. Stubborn sets, a partial-order reduction (stubborn_sets.cpp): in each position only the
 *    clicks of a set T are followed, such that every dead end reachable by a path w is
 *    reachable by a path that starts with a click of T, the first click of T in w brought to
 *    the front. By induction on the length of w, the reduced search reaches every dead end.
 *    Where the smallest quick set has more than one moving click, the finer sets are sought as
 *    well in the last tier of the order below, and elsewhere once the search fills a sixteenth
 *    of its memory.
 *
 * 3. Classes. Where column 1 has one gap, clicks on its aces turn any order of them into any
 *    other, so the positions that differ only there reach the same dead ends; once the search
 *    fills a sixteenth of its memory, its last tier keeps one of them in the table for all
 *    (ace_order.h), and takes up together those that the stubborn sets' clicks on the aces of
 *    column 1 reach from it. Each of those positions gets its stubborn set as above, and its
 *    other clicks lead to positions or classes kept as such. Every dead end is still reached:
 *    count the clicks of a path to it, those that reorder the aces of column 1 as none; from a
 *    position taken up, bringing the first click of its set to the front of a path with the
 *    least count leads either to a position of the same class, taken up with it, by a shorter
 *    path of the same count, or to one with a lower count. A position kept for itself before
 *    (or in a lower tier) that is taken up in the last tier hands its class on, and a class
 *    whose kept position was taken up as itself is taken up again as a class, since that one
 *    may have left to the class a click that reorders aces.
 *
 * A further reduction serves the verdict alone (`Aim::verdict`): a position from which the won
 * one is out of reach is not taken up. The fixpoint of reach.h, worked out with nothing held,
 * allows every position that clicks can reach from it. The won position has each suit
 * in a row of its own, every card at the column of its rank; so when the fixpoint lets no row
 * hold all of a suit's cards there, or lets some k suits have fewer than k such rows among
 * them, no click leads to a win. Such a position may still lead to dead ends, which is why a
 * search for the best of them takes it up. Where the four aces fill column 1, no ace moves again
 * and no card enters column 1: each row's suit is fixed and the runs from column 1 never break,
 * and the test rules out about half of such positions in a lost search. There it is asked of
 * each position as it is first reached, in every tier, and one ruled out is not even kept (met
 * again, it is asked again); leaving out a position from which no click leads to a win loses no
 * win, whatever its tier. The positions it lets through are not asked again.
 *
 * The order in which positions are taken up only decides how soon a win is found, never the
 * verdict. First come the positions reached without lifting an ace from column 1, then those
 * that needed the lift of an ace heading no run, then the rest: most winnable deals have a win
 * in the first tier, a much smaller space, though one position in four is taken from the
 * latest tier that has any, for the wins that need an early lift. A position met again at a lower
 * tier is taken up again there. Within a tier, the position with the most cards in runs from column
 * 1 comes first, the newest of those first, so the search runs deep along the progress it makes.
 * When the time or the memory runs out before every reached position has been taken up, the answer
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

// Whether the four aces fill column 1: then no ace moves again and no card enters column 1.
bool acesFillColumn1(const Board& board) {
    for (int r = 1; r <= kRows; ++r)
        if (board.at(r, 1) % 10 != 1)
            return false;
    return true;
}

// Whether no clicks can ever lead to the won position. It needs each suit in a row of its own,
// every card at the column of its rank; what clicks can do (the fixpoint with nothing held)
// must give each suit a row that all its cards may reach there, and any k suits k such rows.
HOT_CLONES bool winOutOfReach(const Standing& standing) {
    Reach reach;
    reachOutside(standing, 0, reach);
    // For each suit, the cells of column 1 whose row all its cards may fill.
    Lanes open = splat(kColumn1);
    for (int rank = 0; rank < 10; ++rank)
        open &= reach.byRank[rank] >> rank;
    std::array<unsigned, 4> rows{}; // the same, a bit for each row
    for (int suit = 0; suit < 4; ++suit) {
        for (int r = 1; r <= kRows; ++r)
            rows[suit] |= static_cast<unsigned>(open[suit] >> cellOf(r, 1) & 1) << (r - 1);
        if (rows[suit] == 0)
            return true;
    }
    for (unsigned suits = 3; suits < 16; ++suits) {
        unsigned among = 0;
        for (int suit = 0; suit < 4; ++suit)
            if ((suits >> suit & 1) != 0)
                among |= rows[suit];
        if (std::popcount(among) < std::popcount(suits))
            return true;
    }
    return false;
}

} // namespace

std::array<uint64_t, kCards + 1> reachableCells(const Board& board) {
    Reach reach;
    reachOutside(Standing(board), 0, reach);
    std::array<uint64_t, kCards + 1> cells{};
    for (int card = 1; card <= kCards; ++card)
        cells[card] = reach.cells(card);
    return cells;
}

bool winOutOfReach(const Board& board) {
    return winOutOfReach(Standing(board));
}

int keptInRuns(const Board& blocked) {
    int kept = 0;
    const Reshuffle keeps = blocked.reshuffle();
    for (int r = 1; r <= kRows; ++r)
        if (blocked.at(r, 1) % 10 == 1)
            kept += keeps.breakColumn[r - 1] - 1;
    return kept;
}

namespace {

using Clock = PositionTable::Clock;

// The three tiers of the search's order: positions reached without lifting an ace from
// column 1, with lifting one that heads no run, with lifting one that heads a run.
constexpr int kTiers = 3;

// A search is large once it fills a sixteenth of its memory (about 1.5 million positions in
// 512 MB): most wins are found before.
constexpr std::size_t kLargeFromShare = 16;

// The finer stubborn sets take a fifth to a half of a lost deal's positions away, in less time
// than those positions would take: they serve the last tier from the start, where such a search
// spends nearly all its positions, and the first tiers, where wins are found within a few
// thousand positions, once the search is large.
constexpr int kFineInTier = kTiers - 1;

// A large search keeps, in its last tier, one position for each class of positions that differ
// only in the order of the aces of column 1 (ace_order.h): a lost deal's search then holds
// about a third fewer positions, in less time. Before, and in the first tiers, each position is
// kept for itself: a class is taken up with all its positions at once, which delays wins.
constexpr int kClassesInTier = kTiers - 1;

// Whether the win is still within reach is asked in the last tier only: the question costs more
// than taking up a position, the first tiers are where wins are found, and the last is where a
// lost deal's search spends nearly all its positions. Of a position with the four aces in
// column 1 it is asked instead as the position is reached, in every tier: it rules out about
// half of those, which then need not be kept.
constexpr int kReachCheckedInTier = kTiers - 1;

// Most wins lie in the first tier, yet some need an ace that heads a run lifted early on: one
// position in four taken from the later tiers finds those sooner. It delays many others, yet a
// first deal is won within 100 thousand positions more often than with one in eight, and within
// a million as often. A lost deal's search takes up about the same positions, in another order.
constexpr uint64_t kLaterTierEvery = 4;

// Whether a click lifts an ace from column 1 (to another cell there): where column 1 has one
// gap, it leads to another position of the class.
bool reordersAces(const Move& m) {
    return m.card % 10 == 1 && (bitOf(m.from) & kColumn1) != 0;
}

int tierOf(const Board& board, const Move& m) {
    if (!reordersAces(m))
        return 0;
    return board.at(m.from + 1) == m.card + 1 ? 2 : 1;
}

enum class Outcome { won, exhausted, outOfBudget };

struct Search {
    Clock::time_point deadline;
    std::size_t memoryBytes;
    Aim aim;
    Solution& solution;
    PositionTable table;
    Board start;
    // The positions reached and not yet taken up, by tier and progress.
    std::array<std::array<std::vector<uint32_t>, kCards + 1>, kTiers> open{};
    std::array<int, kTiers> highest{};
    std::size_t openBytes = 0;
    int bestDeadEnd = -1;
    uint64_t taken = 0;

    using Key = PositionTable::Key;

    // The positions of one class taken up together (see takeUpClass), each once, all in the
    // last tier.
    struct Class {
        struct Member {
            Board board;
            Key key;
        };
        std::vector<Member> todo;
        std::array<uint32_t, 24> seen; // column 1 of each position taken, a byte a row
        int seenCount = 0;
        // The cards whose clicks leave columns 1 and 2 alone and were followed already: from any
        // position of the class, such a click leads to the same class or position.
        uint64_t followed = 0;

        bool repeats(const Move& m) const { return (followed & bitOf(m.card)) != 0; }
        void follow(const Move& m) {
            if (columnOf(m.from) > 2 && columnOf(m.to) > 2)
                followed |= bitOf(m.card);
        }
        // Whether the won position is out of reach: the fixpoint with nothing held lets each ace
        // of column 1 stand in any of its free cells, so it is the same for every position.
        std::optional<bool> outOfReach;

        void add(const Board& board, const Key& key) {
            uint32_t order = 0;
            for (int r = 1; r <= kRows; ++r)
                order = order << 8 | static_cast<uint8_t>(board.at(r, 1));
            if (std::find(seen.begin(), seen.begin() + seenCount, order) !=
                seen.begin() + seenCount)
                return;
            seen[seenCount++] = order;
            todo.push_back({board, key});
        }
    };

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
    bool reach(const Board& board, const Key& key, uint64_t hash, uint8_t back, int tier) {
        uint32_t index = 0;
        const auto added = table.insert(key, hash, back, tier, openBytes, index);
        if (added == PositionTable::Insert::full)
            return false;
        if (added == PositionTable::Insert::present) {
            if (table.tier(index) <= tier)
                return true;
            table.setTier(index, tier);
        }
        return push(tier, progress(board), index);
    }

    // The next position to take up, lowest tier and most progress first, with its tier; but
    // every kLaterTierEvery-th from the highest tier that has one.
    bool next(uint32_t& index, int& tier) {
        const bool later = ++taken % kLaterTierEvery == 0;
        for (int t = 0; t < kTiers; ++t) {
            tier = later ? kTiers - 1 - t : t;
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

    Outcome run() {
        Outcome outcome = Outcome::outOfBudget;
        // The machine's memory may run out before the budget's (an address-space limit, other
        // programs): the search then ends without a verdict, as at its own limit.
        try {
            outcome = explore();
        } catch (const std::bad_alloc&) {
        }
        solution.positions = table.size();
        return outcome;
    }

    Outcome explore() {
        const PositionCode& code = table.code();
        const Key startKey = code.encode(start);
        if (!reach(start, startKey, table.hash(startKey), PositionTable::kStart, 0))
            return Outcome::outOfBudget;
        uint32_t here = 0;
        int tier = 0;
        for (uint64_t step = 0; next(here, tier); ++step) {
            if ((step & 255) == 0 && Clock::now() >= deadline)
                return Outcome::outOfBudget;
            // Stale: met again at a lower tier since, or taken up at this tier already, unless
            // it waits to be taken up again as a class (see handOn).
            if ((table.tier(here) < tier || table.takenUp(here) <= tier) &&
                table.waiting(here) != tier)
                continue;
            const bool first = table.takenUp(here) == PositionTable::kNever;
            table.setTakenUp(here, tier);
            table.setWaiting(here, PositionTable::kNever);
            const Key key = table.key(here);
            Board board = code.decode(key);
            const bool large = table.bytes() >= memoryBytes / kLargeFromShare;
            const bool classes = large && tier == kClassesInTier;
            if (classes && acesMayReorder(board)) {
                Key kept = key;
                settleKey(code, board, kept);
                if (kept == key ? !takeUpClass(here, board, key, tier) : !handOn(board, kept, tier))
                    return Outcome::outOfBudget;
                continue;
            }
            std::array<Move, 8> moves;
            const int count = board.moves(moves);
            if (count == 0) {
                if (board.won()) {
                    solution.clicks = clicksTo(table, start, here);
                    return Outcome::won;
                }
                if (!first)
                    continue;
                ++solution.deadEnds;
                if (const int kept = keptInRuns(board); kept > bestDeadEnd) {
                    bestDeadEnd = kept;
                    solution.deadEnd = clicksTo(table, start, here);
                }
                continue;
            }
            if (!takeUp(board, key, tier, moves, count, tier == kFineInTier || large, classes,
                        nullptr))
                return Outcome::outOfBudget;
        }
        return Outcome::exhausted;
    }

    // Takes up the positions of a class (column 1 with one gap, ace_order.h) that the stubborn
    // sets' clicks reach from the one kept, entry `index`. Every dead end reachable from one of
    // them is reachable from each, so the table keeps one, and its clicks on the aces of column
    // 1 lead to others, taken up here rather than kept. That keeps every dead end: a shortest
    // path to one, counting clicks that reorder aces as none, starts with a click of the first
    // position's stubborn set once that click is brought to the front (as above); one that
    // reorders aces leads to a position of the class, taken up here, with the same count and a
    // shorter path, any other to a class or position with a lower count.
    bool takeUpClass(uint32_t index, const Board& kept, const Key& key, int tier) {
        table.setWholeClass(index);
        Class members;
        members.add(kept, key);
        for (bool first = true; !members.todo.empty(); first = false) {
            Class::Member member = members.todo.back();
            members.todo.pop_back();
            std::array<Move, 8> moves;
            const int count = member.board.moves(moves);
            // The kept position gets the finer sets, the others the quick ones: they take up
            // the most of a class's work, and the finer sets keep only a little more of their
            // clicks out (a sixth) than the quick ones.
            if (!takeUp(member.board, member.key, tier, moves, count, first, true, &members))
                return false;
        }
        return true;
    }

    // Hands a position that the table keeps for itself on to its class, whose kept position has
    // `key`. Taken up as itself (before the table kept classes, or in a lower tier), that one
    // may have left positions of the class to this one: it is taken up again, as a class.
    bool handOn(const Board& board, const Key& key, int tier) {
        uint32_t index = 0;
        const uint64_t hash = table.hash(key);
        if (table.lookup(key, hash, index) && table.takenUp(index) != PositionTable::kNever &&
            !table.wholeClass(index)) {
            table.setWaiting(index, tier);
            return push(tier, progress(board), index);
        }
        return reach(board, key, hash, PositionTable::kReordered, tier);
    }

    // Follows the clicks of the position's stubborn set, of `moves`, with the finer sets where
    // `fine`; each child that belongs to a class is kept as its class's where `classes`. Where
    // the position belongs to a class taken up, the clicks that reorder the aces of column 1
    // hand their positions to it.
    bool takeUp(Board& board, const Key& key, int tier, std::array<Move, 8>& moves, int count,
                bool fine, bool classes, Class* members) {
        std::optional<Standing> standing;
        if (aim == Aim::verdict && tier == kReachCheckedInTier && !acesFillColumn1(board)) {
            std::optional<bool> alone;
            std::optional<bool>& out = members ? members->outOfReach : alone;
            if (!out)
                out = winOutOfReach(standing.emplace(board, std::span(moves.data(), count)));
            if (*out)
                return true;
        }
        // Every child's slot is fetched from memory while the stubborn set is worked out, and
        // the children it leaves out are dropped after.
        const PositionCode& code = table.code();
        std::array<Key, 8> children;
        std::array<uint64_t, 8> hashes;
        const std::array<Move, 8> every = moves;
        for (int i = 0; i < count; ++i) {
            if (members && (reordersAces(moves[i]) || members->repeats(moves[i])))
                continue;
            children[i] = key;
            code.apply(children[i], moves[i]);
            if (classes) {
                board.apply(moves[i]);
                settleKey(code, board, children[i]);
                board.undo(moves[i]);
            }
            hashes[i] = table.hash(children[i]);
            table.prefetch(hashes[i]);
        }
        const int following = stubbornMoves(board, moves, count, fine, standing);
        for (int i = 0, k = 0; k < following; ++i) {
            if (every[i].card != moves[k].card)
                continue;
            ++k;
            const Move& m = every[i];
            const int childTier = std::max(tier, tierOf(board, m));
            if (members && reordersAces(m)) {
                Key reordered = key;
                code.apply(reordered, m);
                board.apply(m);
                members->add(board, reordered);
                board.undo(m);
                continue;
            }
            if (members) {
                if (members->repeats(m))
                    continue;
                members->follow(m);
            }
            board.apply(m);
            uint32_t held = 0;
            const bool ruledOut = aim == Aim::verdict && acesFillColumn1(board) &&
                                  !table.lookup(children[i], hashes[i], held) &&
                                  winOutOfReach(board);
            if (!ruledOut &&
                !reach(board, children[i], hashes[i], PositionTable::backMove(board, m), childTier))
                return false;
            board.undo(m);
        }
        return true;
    }
};

} // namespace

Solution solve(const Board& start, const Budget& budget, Aim aim) {
    const auto began = Clock::now();
    Solution solution;
    Search search{
        began + budget.time,
        budget.memoryBytes,
        aim,
        solution,
        PositionTable(PositionCode(reachableCells(start)), budget.memoryBytes, began + budget.time),
        start};
    const Outcome outcome = search.run();
    solution.verdict = outcome == Outcome::won         ? Verdict::winnable
                       : outcome == Outcome::exhausted ? Verdict::unwinnable
                                                       : Verdict::unknown;
    if (outcome == Outcome::won)
        solution.deadEnd.clear();
    solution.ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    return solution;
}

} // namespace tolvenare::analysis
