#include "sound/sound_operations.h"

namespace tolvenare {

namespace {
const QString kMusic = QStringLiteral("10carte.mid");
const QString kWinTune = QStringLiteral("bump.mid");
} // namespace

void SoundOperations::openPlayers() {
    if (mmc1_) {
        mmc1_->setCommand("Close");
        mmc1_->setFileName(kMusic);
        mmc1_->setCommand("Open");
    }
    // The card-sound player keeps the file of its stored settings.
    if (mmcw_) {
        mmcw_->setCommand("Close");
        mmcw_->setCommand("Open");
    }
}

void SoundOperations::startMusic() {
    if (mmc1_)
        mmc1_->setCommand("Play");
}

void SoundOperations::reloadMusic() {
    if (!mmc1_)
        return;
    mmc1_->setCommand("Close");
    mmc1_->setFileName(kMusic);
    mmc1_->setFrom(0);
    mmc1_->setCommand("Open");
}

void SoundOperations::restartMusicIfFinished() {
    if (!mmc1_)
        return;
    const int32_t position = mmc1_->position();
    const int32_t length = mmc1_->length();
    if (position == length) {
        mmc1_->setFrom(0);
        mmc1_->setCommand("Play");
    }
}

void SoundOperations::playWinTune() {
    if (!mmc1_)
        return;
    mmc1_->setCommand("Stop");
    mmc1_->setCommand("Close");
    mmc1_->setFileName(kWinTune);
    mmc1_->setCommand("Open");
    mmc1_->setFrom(0);
    mmc1_->setCommand("Play");
}

// From is set after the Play, ready for the next card sound to start at the beginning.
void SoundOperations::playCardSound() {
    if (!mmcw_)
        return;
    mmcw_->setCommand("Play");
    mmcw_->setFrom(0);
}

void SoundOperations::rewindMusicAfterStop() {
    if (mmc1_)
        mmc1_->setFrom(0);
}

void SoundOperations::closeMusic() {
    if (mmc1_)
        mmc1_->setCommand("close");
}

} // namespace tolvenare
