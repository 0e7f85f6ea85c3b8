// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state of a game and the rules that work on it: the deal, the move of a clicked card,
// the check of the position after every click, and the reshuffle for a further attempt.
//
// The members keep the names and extents of the game's domain and are public, because the
// window and the tests read them as the rules do. The loops of every procedure run on the
// shared cursors Riga and Colonna and end early by setting them to the last value of their
// range, so no procedure can keep a value in them across a call of another.

#include "rules/game_window.h"
#include "rules/random_source.h"

#include <array>
#include <cstdint>
#include <string>

namespace tolvenare {

class Partita {
public:
    Partita(GameWindow& window, RandomSource& random) : window_(window), random_(random) {}

    // Rows 0..4 by columns 0..11; play cells are rows 1..4, columns 1..11. Row 0 and
    // column 0 always read 0: column 0 is the left neighbour of column 1.
    std::array<std::array<int16_t, 12>, 5> Tavolo{};
    std::array<int16_t, 41> Mazzo{};    // the deal pool, slots 1..NumCarte
    std::array<int16_t, 41> Estratte{}; // the cards of the last deal in the order drawn
    std::array<int16_t, 5> Partenza{};  // per row, the last column a deal leaves alone
    int16_t NumCarte = 0;
    int16_t Riga = 0;
    int16_t Colonna = 0;
    int16_t Tentativo = 0; // the deal of the game, 1..3; 4 once the game is over
    int16_t Mosse = 0;     // -1 when the check found a move
    std::string Esito;     // the title of the end-of-position dialog, while it is built
    std::array<std::string, 41> NomeCarta;
    float LarghezzaCella = 0;
    float AltezzaCella = 0;
    float ColonnaCarta = 0;
    float RigaCarta = 0;

    // Fills the card names: " 7 di Coppe" for 2..10, with the blank of a number's sign.
    void fillCardNames();
    // Prepares a new game, parks every picture out of sight, starts the music and deals.
    void newGame();
    // Deals the pool into the cells after each row's Partenza column, skipping column 2.
    void Mescola();
    // Moves the clicked card if the rules give it a cell, then checks the position.
    void Carta_Click(int16_t Index);
    // Looks for a move; when none is left, asks how to go on and does it.
    void Controllo();
    // Keeps each row's run from column 1 and deals the other cards again.
    void Rimescola();

private:
    void placeCard(int16_t card, int16_t row, int16_t column);

    GameWindow& window_;
    RandomSource& random_;
};

} // namespace tolvenare
