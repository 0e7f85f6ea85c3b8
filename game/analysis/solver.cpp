#include "analysis/solver.h"

#include "analysis/position_table.h"

#include <algorithm>

namespace tolvenare::analysis {

/*
 * The search is exhaustive: it visits every position that clicks can reach from the start,
 * each once, and answers `unwinnable` only when none of them is won. The one reduction is the
 * table of positions already reached: whether a won position can be reached from a position
 * depends on that position alone, not on the clicks that led to it, so a position seen before
 * has nothing left to show, and skipping it keeps every reachable dead end. The table holds
 * each position exactly (240 bits), so a position is never mistaken for another.
 *
 * The order in which clicks are tried only decides how soon a win is found, never the verdict:
 * clicks that lengthen a run from column 1 come first, an ace lifted from column 1 last.
 * When the time or the memory runs out before the search is done, the answer is `unknown`.
 */

namespace {

struct Frame {
    std::array<Move, 8> moves;
    int8_t count;
    int8_t next;
    Move via; // the click that led here from the frame below
};

// Per row, the cell after the run that starts with an ace in column 1, or -1.
std::array<int, kRows> runEnds(const Board& board) {
    std::array<int, kRows> ends{};
    for (int r = 1; r <= kRows; ++r) {
        const int8_t head = board.at(r, 1);
        int c = 1;
        if (head % 10 == 1)
            while (c < 10 && board.at(r, c + 1) == head + c)
                ++c;
        ends[r - 1] = head % 10 == 1 ? cellOf(r, c + 1) : -1;
    }
    return ends;
}

int priority(const Move& m, const std::array<int, kRows>& ends) {
    if (m.card % 10 == 1)
        return colonnaOf(m.from) == 1 ? 0 : 3;
    return ends[rigaOf(m.to) - 1] == m.to ? 3 : 1;
}

void orderMoves(const Board& board, Frame& frame) {
    const auto ends = runEnds(board);
    std::stable_sort(
        frame.moves.begin(), frame.moves.begin() + frame.count,
        [&](const Move& a, const Move& b) { return priority(a, ends) > priority(b, ends); });
}

std::vector<int8_t> clicksOf(const std::vector<Frame>& stack) {
    std::vector<int8_t> clicks;
    for (size_t i = 1; i < stack.size(); ++i)
        clicks.push_back(stack[i].via.card);
    return clicks;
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
    auto finish = [&](Verdict verdict) {
        solution.verdict = verdict;
        solution.ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        return solution;
    };

    Board board = start;
    PositionTable table;
    std::vector<Frame> stack;
    int bestDeadEnd = -1;
    auto stackBytes = [&] { return stack.capacity() * sizeof(Frame); };

    // Enters the position the board now shows: false when it was seen before or no room is
    // left; a win ends the search with the clicks on the stack.
    bool outOfRoom = false;
    auto enter = [&](const Move& via) {
        const auto added = table.insert(board.key(), budget.memoryBytes, stackBytes());
        if (added == PositionTable::Insert::full)
            outOfRoom = true;
        if (added != PositionTable::Insert::added)
            return false;
        ++solution.positions;
        if (stack.size() == stack.capacity() &&
            table.bytes() + 3 * stackBytes() + sizeof(Frame) > budget.memoryBytes) {
            outOfRoom = true;
            return false;
        }
        Frame& frame = stack.emplace_back();
        frame.via = via;
        frame.next = 0;
        frame.count = static_cast<int8_t>(board.moves(frame.moves));
        if (frame.count == 0) {
            if (!board.won()) {
                const int kept = keptInRuns(board);
                if (kept > bestDeadEnd) {
                    bestDeadEnd = kept;
                    solution.deadEnd = clicksOf(stack);
                }
            }
        } else {
            orderMoves(board, frame);
        }
        return true;
    };

    enter(Move{});
    if (stack.empty())
        return finish(Verdict::unknown);
    for (uint64_t step = 0; !stack.empty(); ++step) {
        if (stack.back().count == 0 && board.won()) {
            solution.clicks = clicksOf(stack);
            solution.deadEnd.clear();
            return finish(Verdict::winnable);
        }
        if ((step & 1023) == 0 && Clock::now() >= deadline)
            return finish(Verdict::unknown);
        Frame& top = stack.back();
        if (top.next == top.count) {
            const Move via = top.via;
            stack.pop_back();
            if (!stack.empty())
                board.undo(via);
            continue;
        }
        const Move move = top.moves[top.next++];
        board.apply(move);
        if (!enter(move)) {
            board.undo(move);
            if (outOfRoom)
                return finish(Verdict::unknown);
        }
    }
    return finish(Verdict::unwinnable);
}

} // namespace tolvenare::analysis
