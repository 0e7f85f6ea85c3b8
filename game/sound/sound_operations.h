// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's sound, as fixed sequences of commands on its two media players: MMC1 plays the
// music and the win tune, MMCW the card sound. Either player may be missing (the component
// was not found): its operations then do nothing and the game plays on silently. No result
// of a command is ever looked at.

#include "sound/media_players.h"

namespace tolvenare {

class SoundOperations {
public:
    explicit SoundOperations(MediaPlayers players = {}) : players_(players) {}

    const MediaPlayers& players() const { return players_; }

    void openPlayers();
    void startMusic();
    void reloadMusic();
    void restartMusicIfFinished();
    void playWinTune();
    void playCardSound();
    void rewindMusicAfterStop();
    void closeMusic();

private:
    MediaPlayers players_;
};

} // namespace tolvenare
