// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the rules ask of the window they are played in. The window shows the cards, owns the
// options, the sound and the dialogs; the rules decide everything else.

#include <cstdint>
#include <string>

namespace tolvenare {

struct CardPosition {
    float left;
    float top;
};

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // Moves the picture of a card, keeping its size; positions are client pixels.
    virtual void moveCard(int16_t card, float left, float top) = 0;
    // Where the picture of a card stands, exactly as it was last placed.
    virtual CardPosition cardPosition(int16_t card) const = 0;

    // The check mark of the card-sound option.
    virtual bool cardSoundOn() const = 0;

    // The sound operations the rules run.
    virtual void startMusic() = 0;
    virtual void restartMusicIfFinished() = 0;
    virtual void playCardSound() = 0;
    virtual void playWinTune() = 0; // the game's `Finale`

    // A modal question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& title, const std::string& prompt) = 0;

    // The new-deal command: reloads the music and starts a new game.
    virtual void Nuova_Click() = 0;
    // Closes the window, which ends the program.
    virtual void unload() = 0;
};

} // namespace tolvenare
