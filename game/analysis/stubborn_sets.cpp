// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/stubborn_sets.h"

#include <bit>

namespace tolvenare::analysis {

/*
 * A stubborn set, a partial-order reduction: in each position the search follows only the
 * clicks of a set T, chosen so that
 * D0  T holds a click that moves a card (when any does);
 * D1  a click t of T that moves a card commutes with every click outside T, and no click outside
 *     T can stop t from moving or t stop it: then a path of clicks outside T followed by t leads
 *     where t followed by that path leads;
 * D2  a click of T that moves nothing keeps moving nothing while only clicks outside T are made.
 * Then every dead end reachable by a path w is reachable by a path that starts with a click of T
 * that moves a card: w must contain a click of T (else a moving click of T would still move at
 * the end of w, by D1, and the end would not be blocked); the first one, t, moves a card where w
 * starts (D2), and can be brought to the front (D1). By induction on the length of w, the
 * reduced search reaches every dead end, whichever valid T each position gets.
 *
 * Which clicks interfere. A click on a card 2..10, X, moves it from its cell to the cell right of
 * It changes only where X stands and two cells: the one it leaves (now empty, which can only
 * let a click move) and the one it fills, which no other card can have as its destination
 * (destinations follow distinct predecessors). So X's click disturbs only the clicks on X-1 and
 * X+1, whose source or destination depends on where X stands, and, when X leaves column 1, the
 * aces, whose destination is the first empty cell of column 1. An ace's click disturbs the other
 * aces, its 2 and the cards 2..10 still in column 1 (cards 2..10 never enter column 1, so that
 * set only shrinks). A click that moves nothing, X, can only start moving when X-1 moves or the
 * card W right of X-1 leaves; an ace's, when a card 2..10 leaves column 1. So T is closed under:
 * a moving click brings in the clicks it disturbs; a click that moves nothing brings in the
 * clicks that could make it move (X-1 and W; for an ace, the cards 2..10 in column 1). These are
 * the quick sets.
 *
 * Finer sets leave out what the clicks outside T can never do. Holding the cards of T where they
 * stand, the least fixpoint of reach.h finds the cards that the other clicks may ever move, the
 * cells each may stand in and the cells that may be empty: a cell may be empty if it is a gap or
 * a card that may move stands in it; a card 2..10 may move into a cell that may be empty right of
 * a cell its predecessor may stand in, an ace into a cell of column 1 that may be empty. No path
 * of clicks outside T leaves what the fixpoint allows: at the first click that did, the card
 * clicked would have its predecessor in an allowed cell and an empty, so allowed, cell right of
 * it, and the click would be allowed after all. So a disturbed click that the fixpoint never
 * moves may stay out of T (it never moves along such a path, and D1 holds), and a click of T that
 * moves nothing brings in X-1 and W only when the fixpoint lets a cell be empty right of one that
 * X-1 may stand in (X-1 in T stands still), an ace the cards 2..10 of column 1 only when it lets
 * a cell of column 1 be empty (else D2 holds already). The fixpoint is worked out with the seed
 * held and the moving clicks that join T whatever it finds (those a moving click of T disturbs:
 * each moves now, so the fixpoint lets it move); that allows all that holding the whole of T
 * would, so what it rules out is ruled out.
 *
 * Each click that moves a card seeds a quick set; where the smallest of those has more than one
 * moving click, and the search asks for them, each seeds a finer set too. The set with the fewest
 * moving clicks is followed.
 */

namespace {

constexpr uint64_t kAces =
    (uint64_t{1} << 1) | (uint64_t{1} << 11) | (uint64_t{1} << 21) | (uint64_t{1} << 31);
constexpr uint64_t kTens = kAces << 9;
constexpr uint64_t kAllCards = ((uint64_t{1} << kCards) - 1) << 1;

// How many cards of `cards` are in `among`.
int countIn(uint64_t cards, uint64_t among) {
    return std::popcount(cards & among);
}

// The cells right of `cells` (none for column 11).
uint64_t rightOf(uint64_t cells) {
    return (cells & ~kColumn11) << 1;
}

// The clicks that the moving clicks `cards` disturb (see above): X-1 and X+1, and the aces and
// the cards 2..10 of column 1 as the rules say.
uint64_t disturbed(uint64_t cards, uint64_t inFirstColumn) {
    uint64_t more = (cards & ~kAces) >> 1 | (cards & ~kTens) << 1;
    if ((cards & kAces) != 0)
        more |= kAces | inFirstColumn;
    if ((cards & inFirstColumn) != 0)
        more |= kAces;
    return more;
}

// The stubborn set grown from the clicks `core` (a seed and the moving clicks that join its set
// whatever the fixpoint finds) by the rules above, given what the clicks outside it can do;
// nothing once it holds `enough` moving clicks. A predecessor in the set stays where it stands.
HOT_CLONES uint64_t grow(const Board& board, uint64_t core, uint64_t moving, uint64_t inFirstColumn,
                         const Reach& outside, int enough) {
    uint64_t set = core;
    int setMoving = countIn(core, moving);
    for (uint64_t fresh = set; fresh != 0;) {
        if (setMoving >= enough)
            return 0;
        uint64_t more = disturbed(fresh & moving, inFirstColumn) & outside.mayMove;
        if ((fresh & ~moving & kAces) != 0 && (kColumn1 & outside.emptiable) != 0)
            more |= inFirstColumn;
        for (uint64_t idle = fresh & ~moving & ~kAces; idle != 0; idle &= idle - 1) {
            const int card = std::countr_zero(idle);
            const int before = board.where(card - 1);
            const uint64_t from =
                (set & bitOf(card - 1)) != 0 ? bitOf(before) : outside.cells(card - 1);
            if ((rightOf(from) & outside.emptiable) == 0)
                continue;
            more |= bitOf(card - 1);
            if ((bitOf(before) & kColumn11) == 0)
                more |= bitOf(board.at(before + 1));
        }
        fresh = more & ~set & kAllCards;
        set |= fresh;
        if ((fresh & moving) != 0)
            setMoving += countIn(fresh, moving);
    }
    return setMoving < enough ? set : 0;
}

// Each card of `cards` and those below it in its suit.
uint64_t withLower(uint64_t cards) {
    constexpr auto kReceives = [] {
        std::array<uint64_t, 4> masks{}; // for shifts down by 1, 2, 4, 8
        for (int k = 0; k < 4; ++k)
            for (int card = 1; card <= kCards; ++card)
                if ((card - 1) % 10 + (1 << k) <= 9)
                    masks[k] |= uint64_t{1} << card;
        return masks;
    }();
    cards |= cards >> 1 & kReceives[0];
    cards |= cards >> 2 & kReceives[1];
    cards |= cards >> 4 & kReceives[2];
    return cards | (cards >> 8 & kReceives[3]);
}

// The quick set grown from `core`, as grow would where everything may move and every cell may be
// empty; nothing once it holds `enough` moving clicks, or any card of `beaten`. Every card of
// such a set brings in the one below it, so each round takes every suit down to its ace at once
// and follows only the links up (a moving card's successor), across (the card right of an idle
// card's predecessor, where it has a cell right of it) and to column 1.
HOT_CLONES uint64_t growQuick(const Board& board, uint64_t core, uint64_t moving,
                              uint64_t inFirstColumn, int enough, uint64_t beaten) {
    uint64_t set = 0;
    uint64_t across = 0; // the idle cards followed across
    for (uint64_t fresh = core; fresh != 0;) {
        set = withLower(set | fresh);
        if (countIn(set, moving) >= enough || (set & beaten) != 0)
            return 0;
        uint64_t more = disturbed(set & moving, inFirstColumn);
        if ((set & ~moving & kAces) != 0)
            more |= inFirstColumn;
        const uint64_t idle = set & ~moving & ~kAces;
        for (uint64_t left = idle & ~across; left != 0; left &= left - 1) {
            const int before = board.where(std::countr_zero(left) - 1);
            if ((bitOf(before) & kColumn11) == 0)
                more |= bitOf(board.at(before + 1));
        }
        across = idle;
        fresh = more & ~set & kAllCards;
    }
    return set;
}

// The moving clicks that join the set grown from `seed` whatever the fixpoint finds: every
// moving click but the seed may move outside the set, so those that a moving click of the set
// disturbs join it, and those they disturb in turn.
uint64_t movingClosure(int seed, uint64_t moving, uint64_t inFirstColumn) {
    uint64_t set = bitOf(seed);
    for (uint64_t fresh = set; fresh != 0;) {
        fresh = disturbed(fresh, inFirstColumn) & moving & ~set;
        set |= fresh;
    }
    return set;
}

} // namespace

HOT_CLONES int stubbornMoves(const Board& board, std::array<Move, 8>& moves, int count, bool fine,
                             std::optional<Standing>& standing) {
    uint64_t moving = 0;
    for (int i = 0; i < count; ++i)
        moving |= bitOf(moves[i].card);
    uint64_t inFirstColumn = 0; // cards 2..10 there (a gap is card 0)
    for (int r = 1; r <= kRows; ++r)
        inFirstColumn |= bitOf(board.at(r, 1));
    inFirstColumn &= kAllCards & ~kAces;

    uint64_t best = moving;
    int bestMoving = count;
    // `setOf` grows a seed's set from its core, or gives nothing to leave it. Seeds share their
    // core with every moving click in it (a click disturbs those that disturb it), and a set is
    // grown from its core alone: `cored` gathers the cores tried. Where everything may move, a
    // set only grows with what it holds, so one that takes in a seed tried before holds that
    // seed's set, which had at least as many moving clicks as the best: `seeded` gathers those
    // seeds to stop such a set early. Inlined, so that the x86-64-v3 build of this function
    // builds it for x86-64-v3 too.
    const auto seedEach = [&](auto&& setOf) __attribute__((always_inline)) {
        uint64_t cored = 0;
        uint64_t seeded = 0;
        for (int i = 0; i < count && bestMoving > 1; ++i) {
            const int seed = moves[i].card;
            if ((cored & bitOf(seed)) != 0)
                continue;
            const uint64_t core = movingClosure(seed, moving, inFirstColumn);
            cored |= core;
            if (const uint64_t set = setOf(core, seeded)) {
                best = set;
                bestMoving = countIn(set, moving);
            }
            seeded |= core;
        }
    };
    seedEach([&](uint64_t core, uint64_t seeded) {
        return growQuick(board, core, moving, inFirstColumn, bestMoving, seeded);
    });
    if (fine && bestMoving > 1) {
        Reach outside;
        seedEach([&](uint64_t core, uint64_t) -> uint64_t {
            if (countIn(core, moving) >= bestMoving)
                return 0;
            if (!standing)
                standing.emplace(board, std::span(moves.data(), count));
            reachOutside(*standing, core, outside);
            return grow(board, core, moving, inFirstColumn, outside, bestMoving);
        });
    }
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if ((best & bitOf(moves[i].card)) != 0)
            moves[kept++] = moves[i];
    return kept;
}

} // namespace tolvenare::analysis
