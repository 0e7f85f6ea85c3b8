// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/partita.h"

#include "rules/card.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tolvenare {

namespace {

constexpr const char* kTryAgain = "Ce la puoi ancora fare.....";
constexpr const char* kTooBad = "Peccato !!!";
constexpr const char* kWon = "Complimenti!";
constexpr const char* kAnotherGame = "Altra partita?";

// Grid indexes come from single-precision quotients rounded to nearest, halves to even.
int16_t roundIndex(float value) {
    return static_cast<int16_t>(std::nearbyint(value));
}

} // namespace

void Partita::fillCardNames() {
    // The cards 2 to 10 of each suit, then the four aces. A number keeps the blank its sign
    // takes when it is turned into text.
    for (int16_t v = 2; v <= 10; ++v)
        for (int16_t n = v; n <= 40; n += 10)
            NomeCarta[n] = " " + cardName(n);
    for (int16_t n = 1; n <= 40; n += 10)
        NomeCarta[n] = cardName(n);
}

void Partita::newGame() {
    NumCarte = 40;
    Tentativo = 1;
    Esito.clear();
    for (int16_t i = 1; i <= NumCarte; ++i) {
        Mazzo[i] = i;
        window_.moveCard(i, 1000, 1000);
    }
    Partenza.fill(0);
    for (auto& row : Tavolo)
        row.fill(0);
    window_.startMusic();
    Mescola();
}

void Partita::placeCard(int16_t card, int16_t row, int16_t column) {
    window_.moveCard(card, LarghezzaCella * column - LarghezzaCella,
                     AltezzaCella * row - AltezzaCella);
}

void Partita::Mescola() {
    random_.reseed();
    Riga = 1;
    Colonna = static_cast<int16_t>(Partenza[1] + 1);
    const int16_t cards = NumCarte;
    for (int16_t i = 1; i <= cards; ++i) {
        // Draw slots 0..NumCarte until one still holds a card; slot 0 never does.
        int16_t k;
        do {
            k = static_cast<int16_t>(std::floor(random_.uniform() * static_cast<float>(cards + 1)));
            k = std::min(k, cards);
        } while (Mazzo[k] == 0);
        Estratte[i] = Mazzo[k];
        Mazzo[k] = 0;
        if (Colonna == 2)
            Colonna = 3;
        placeCard(Estratte[i], Riga, Colonna);
        Tavolo[Riga][Colonna] = Estratte[i];
        ++Colonna;
        if (Colonna > 11 && Riga < 4) {
            ++Riga;
            Colonna = static_cast<int16_t>(Partenza[Riga] + 1);
        }
    }
}

void Partita::Carta_Click(int16_t Index) {
    const int16_t n = Index;
    const CardPosition at = window_.cardPosition(n);
    ColonnaCarta = (LarghezzaCella + at.left) / LarghezzaCella;
    RigaCarta = (AltezzaCella + at.top) / AltezzaCella;
    const int16_t oldRow = roundIndex(RigaCarta);
    const int16_t oldColumn = roundIndex(ColonnaCarta);
    assert(oldRow >= 1 && oldRow <= 4 && oldColumn >= 1 && oldColumn <= 11);

    Riga = 1;
    if (isAce(n)) {
        // The first row from the top whose column 1 is empty takes the ace.
        while (Riga <= 4) {
            if (Tavolo[Riga][1] == 0) {
                Tavolo[oldRow][oldColumn] = 0;
                Tavolo[Riga][1] = n;
                placeCard(n, Riga, 1);
                Riga = 4;
            }
            ++Riga;
        }
    } else {
        // Any other card goes into the empty cell right of its predecessor.
        while (Riga <= 4) {
            for (Colonna = 1; Colonna <= 11; ++Colonna) {
                if (Tavolo[Riga][Colonna] == 0 && Tavolo[Riga][Colonna - 1] == predecessor(n)) {
                    Tavolo[oldRow][oldColumn] = 0;
                    Tavolo[Riga][Colonna] = n;
                    placeCard(n, Riga, Colonna);
                    if (window_.cardSoundOn())
                        window_.playCardSound();
                    Colonna = 11;
                    Riga = 4;
                }
            }
            ++Riga;
        }
    }
    Controllo();
}

void Partita::Controllo() {
    window_.restartMusicIfFinished();

    // A move remains where column 1 is empty, or where an empty cell follows a card
    // that is not a ten.
    Mosse = 0;
    for (Riga = 1; Riga <= 4; ++Riga) {
        if (Tavolo[Riga][1] == 0) {
            Mosse = -1;
            Riga = 4;
        } else {
            for (Colonna = 2; Colonna <= 11; ++Colonna) {
                if (Tavolo[Riga][Colonna] == 0 && !endsSuit(Tavolo[Riga][Colonna - 1])) {
                    Mosse = -1;
                    Colonna = 11;
                    Riga = 4;
                }
            }
        }
    }
    if (Mosse != 0)
        return;

    // Blocked: the position is won only if every row runs in order from column 1 to 10.
    for (Riga = 1; Riga <= 4; ++Riga) {
        for (Colonna = 2; Colonna <= 10; ++Colonna) {
            if (Tavolo[Riga][Colonna] != Tavolo[Riga][1] + Colonna - 1) {
                if (Tentativo < 3)
                    Esito = kTryAgain;
                if (Tentativo == 3)
                    Esito = kTooBad;
                Colonna = 10;
                Riga = 4;
            }
        }
    }
    if (Esito.empty()) {
        Esito = kWon;
        window_.playWinTune();
        Tentativo = 3; // a win always leads to the last question
    }
    ++Tentativo;

    const std::string prompt =
        Tentativo < 4 ? std::to_string(Tentativo) + "° Tentativo" : std::string(kAnotherGame);
    const bool yes = window_.askYesNo(Esito, prompt);
    if (Tentativo < 4 && yes)
        Rimescola();
    if (Tentativo == 4 && yes)
        window_.Nuova_Click();
    if (!yes)
        window_.unload();
    Esito.clear();
}

void Partita::Rimescola() {
    int16_t ace = 0;
    int16_t gathered = 0;
    for (Riga = 1; Riga <= 4; ++Riga) {
        if (isAce(Tavolo[Riga][1]))
            ace = Tavolo[Riga][1];
        // The run from column 1 breaks at the first card out of order, at column 10 at most.
        for (Colonna = 2; Colonna != 10 && Tavolo[Riga][Colonna] == ace + Colonna - 1;)
            ++Colonna;
        const int16_t breakColumn = Colonna;
        Partenza[Riga] = breakColumn;
        for (int16_t i = breakColumn; i <= 11; ++i) {
            ++gathered;
            Mazzo[gathered] = Tavolo[Riga][i];
            if (Mazzo[gathered] == 0)
                --gathered;
        }
        Tavolo[Riga][breakColumn] = 0;
    }
    NumCarte = gathered;
    Mescola();
}

} // namespace tolvenare
