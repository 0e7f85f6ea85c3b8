// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_operations.h"

#include "window/stored_definition.h"

namespace tolvenare {

void SoundOperations::openPlayers() {
    if (players_.MMC1) {
        players_.MMC1->setCommand("Close");
        players_.MMC1->setFileName(stored::kMusic);
        players_.MMC1->setCommand("Open");
    }
    // The card-sound player keeps the file of its stored settings.
    if (players_.MMCW) {
        players_.MMCW->setCommand("Close");
        players_.MMCW->setCommand("Open");
    }
}

void SoundOperations::startMusic() {
    if (players_.MMC1)
        players_.MMC1->setCommand("Play");
}

void SoundOperations::reloadMusic() {
    if (!players_.MMC1)
        return;
    players_.MMC1->setCommand("Close");
    players_.MMC1->setFileName(stored::kMusic);
    players_.MMC1->setFrom(0);
    players_.MMC1->setCommand("Open");
}

void SoundOperations::restartMusicIfFinished() {
    if (!players_.MMC1)
        return;
    const int32_t position = players_.MMC1->position();
    const int32_t length = players_.MMC1->length();
    if (position == length) {
        players_.MMC1->setFrom(0);
        players_.MMC1->setCommand("Play");
    }
}

void SoundOperations::playWinTune() {
    if (!players_.MMC1)
        return;
    players_.MMC1->setCommand("Stop");
    players_.MMC1->setCommand("Close");
    players_.MMC1->setFileName(stored::kWinTune);
    players_.MMC1->setCommand("Open");
    players_.MMC1->setFrom(0);
    players_.MMC1->setCommand("Play");
}

// From is set after the Play, ready for the next card sound to start at the beginning.
void SoundOperations::playCardSound() {
    if (!players_.MMCW)
        return;
    players_.MMCW->setCommand("Play");
    players_.MMCW->setFrom(0);
}

void SoundOperations::rewindMusicAfterStop() {
    if (players_.MMC1)
        players_.MMC1->setFrom(0);
}

void SoundOperations::closeMusic() {
    if (players_.MMC1)
        players_.MMC1->setCommand("close");
}

} // namespace tolvenare
