// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's own rules with a headless window, for tests that hold the fast model or the
// solver's answers against `Partita`.

#include "analysis/board.h"
#include "rules/partita.h"
#include "rules/tests/recording_window.h"

#include <random>
#include <span>

namespace tolvenare::analysis::testing {

// A fixed generator, so that a failing game can be played again.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : generator_(seed) {}
    void reseed() override {}
    float uniform() override { return static_cast<float>(generator_() >> 8) * 0x1p-24f; }

private:
    std::mt19937 generator_;
};

// Answers Yes to a further attempt, unless told to stop at the first blocked position, and No
// to another game; a No closes the window.
class PlayingWindow : public tolvenare::testing::RecordingWindow {
public:
    bool playOn = true;
    bool askYesNo(const std::string& title, const std::string& prompt) override {
        RecordingWindow::askYesNo(title, prompt);
        return playOn && prompt != "Altra partita?";
    }
};

struct PartitaHarness {
    explicit PartitaHarness(unsigned seed = 1) : random(seed), partita(window, random) {
        // The cell size of the window at 15 twips per pixel.
        partita.LarghezzaCella = 670.0f / 15.0f + 2;
        partita.AltezzaCella = 1080.0f / 15.0f + 2;
        window.logging = false;
    }

    // Puts the board on the game's tableau, every picture on its cell.
    void layOut(const Board& board) {
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c) {
                const int8_t card = board.at(r, c);
                partita.Tavolo[r][c] = card;
                if (card != 0)
                    window.positions[card] = {partita.LarghezzaCella * c - partita.LarghezzaCella,
                                              partita.AltezzaCella * r - partita.AltezzaCella};
            }
    }

    Board board() const {
        std::array<std::array<int8_t, kColumns>, kRows> rows{};
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c)
                rows[r - 1][c - 1] = static_cast<int8_t>(partita.Tavolo[r][c]);
        return Board::fromRows(rows);
    }

    // The cards of the last deal, in the order drawn.
    std::vector<int8_t> dealt() const {
        return {partita.Estratte.begin() + 1, partita.Estratte.begin() + 1 + partita.NumCarte};
    }

    PlayingWindow window;
    SeededRandom random;
    Partita partita;
};

} // namespace tolvenare::analysis::testing
