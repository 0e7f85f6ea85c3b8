#pragma once

// The game's sound, as fixed sequences of commands on its two media players: MMC1 plays the
// music and the win tune, MMCW the card sound. Either player may be missing (the component
// was not found): its operations then do nothing and the game plays on silently. No result
// of a command is ever looked at.

#include <mci32/mmcontrol.h>

namespace tolvenare {

class SoundOperations {
public:
    SoundOperations(mci32::MMControl* mmc1, mci32::MMControl* mmcw) : mmc1_(mmc1), mmcw_(mmcw) {}

    void openPlayers();
    void startMusic();
    void reloadMusic();
    void restartMusicIfFinished();
    void playWinTune();
    void playCardSound();
    void rewindMusicAfterStop();
    void closeMusic();

private:
    mci32::MMControl* mmc1_;
    mci32::MMControl* mmcw_;
};

} // namespace tolvenare
