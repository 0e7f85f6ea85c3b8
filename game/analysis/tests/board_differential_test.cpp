// SPDX-License-Identifier: GPL-3.0-or-later
// The fast model against the game's rules: random games played through both, click by click.

#include "analysis/board.h"
#include "analysis/position_code.h"
#include "analysis/solver.h"
#include "partita_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

using namespace tolvenare::analysis;
using tolvenare::analysis::testing::PartitaHarness;

namespace {

// Three clicks in four go to a card the model says moves, the others to any card, most of which
// cannot move.
int8_t pickCard(const Board& board, std::mt19937& chance) {
    std::array<Move, 8> moves;
    const int count = board.moves(moves);
    if (count == 0 || chance() % 4 == 0)
        return static_cast<int8_t>(1 + chance() % kCards);
    return moves[chance() % count].card;
}

std::string shown(const Board& board) {
    std::string text;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c)
            text += " " + std::to_string(board.at(r, c));
        text += "\n";
    }
    return text;
}

} // namespace

// Every click moves the same card to the same cell (or nothing), the same positions are blocked
// and won, the search's key of each deal (made from where its cards may go) follows every
// change and gives the position back, and each reshuffle keeps the same runs and
// gathers the same cards, whose redeal the model lays out as the game does.
class DifferentialGames : public ::testing::TestWithParam<unsigned> {};

TEST_P(DifferentialGames, FastModelMatchesPartita) {
    constexpr int kGames = DIFFERENTIAL_GAMES / 4;
    PartitaHarness game(GetParam());
    std::mt19937 chance(GetParam());
    long clicks = 0;
    long reshuffles = 0;
    long wins = 0;
    for (int g = 0; g < kGames; ++g) {
        game.window.closed = false;
        game.partita.newGame();
        Board model = Board::firstDeal(game.dealt());
        ASSERT_EQ(game.board(), model) << "game " << g;
        std::optional<PositionCode> code;
        PositionCode::Key key{};
        while (!game.window.closed) {
            if (!code) {
                code.emplace(reachableCells(model));
                key = code->encode(model);
            }
            // The key kept up through the clicks is the one the cells give afresh, and it gives
            // the position back.
            ASSERT_EQ(code->encode(model), key) << "game " << g;
            ASSERT_EQ(code->decode(key), model) << "game " << g;
            const int8_t card = pickCard(model, chance);
            Board expected = model;
            if (const int to = model.destination(card); to >= 0) {
                const Move move{card, model.where(card), static_cast<int8_t>(to)};
                expected.apply(move);
                code->apply(key, move);
            }
            const size_t asked = game.window.questions.size();
            game.partita.Carta_Click(card);
            ++clicks;
            const bool blocked = game.window.questions.size() > asked;
            ASSERT_EQ(blocked, expected.blocked())
                << "game " << g << ", card " << int(card) << " on\n"
                << shown(model);
            if (!blocked) {
                ASSERT_EQ(game.board(), expected)
                    << "game " << g << ", card " << int(card) << " on\n"
                    << shown(model);
                model = expected;
                continue;
            }
            ASSERT_EQ(game.window.questions.back().first == "Complimenti!", expected.won());
            wins += expected.won();
            if (game.window.closed)
                break;
            const Reshuffle keeps = expected.reshuffle();
            for (int r = 1; r <= kRows; ++r)
                ASSERT_EQ(game.partita.Partenza[r], keeps.breakColumn[r - 1]) << "row " << r;
            std::vector<int8_t> pool = keeps.pool;
            std::vector<int8_t> dealt = game.dealt();
            std::ranges::sort(pool);
            std::ranges::sort(dealt);
            ASSERT_EQ(pool, dealt) << "game " << g;
            expected.redeal(keeps, game.dealt());
            ASSERT_EQ(game.board(), expected) << "game " << g;
            model = expected;
            code.reset();
            ++reshuffles;
        }
    }
    // Games that never reshuffled would leave the keeps untested.
    EXPECT_GE(reshuffles, kGames);
    EXPECT_GT(wins, 0);
    RecordProperty("clicks", std::to_string(clicks));
}

INSTANTIATE_TEST_SUITE_P(Shards, DifferentialGames, ::testing::Values(1u, 2u, 3u, 4u));
