// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound_operations.h"
#include "tests/recording_player.h"

#include <gtest/gtest.h>

using namespace tolvenare;
using tolvenare::testing::RecordingPlayers;

namespace {

// Pins down the exact player commands behind each sound operation. Recording players stand in for
// the real ones and write what they receive into one shared log, which the tests empty before an
// operation and compare with the expected entries after it. One test walks a table of fixed
// sequences; the other varies position and length, on which the restart of the music depends.
struct Sequence {
    const char* operation;
    void (SoundOperations::*run)();
    QStringList commands;
};

// Text is compared case sensitively, so the "close" of the last row is not the "Close" of the
// others.
const Sequence kSequences[] = {
    {"open the players",
     &SoundOperations::openPlayers,
     {"MMC1 Command Close", "MMC1 FileName 10carte.mid", "MMC1 Command Open", "MMCW Command Close",
      "MMCW Command Open"}},
    {"start the music", &SoundOperations::startMusic, {"MMC1 Command Play"}},
    {"reload the music",
     &SoundOperations::reloadMusic,
     {"MMC1 Command Close", "MMC1 FileName 10carte.mid", "MMC1 From 0", "MMC1 Command Open"}},
    {"play the win tune",
     &SoundOperations::playWinTune,
     {"MMC1 Command Stop", "MMC1 Command Close", "MMC1 FileName bump.mid", "MMC1 Command Open",
      "MMC1 From 0", "MMC1 Command Play"}},
    {"play the card sound", &SoundOperations::playCardSound, {"MMCW Command Play", "MMCW From 0"}},
    {"rewind the music after a stop", &SoundOperations::rewindMusicAfterStop, {"MMC1 From 0"}},
    {"close the music", &SoundOperations::closeMusic, {"MMC1 Command close"}},
};

class SoundOperationsTest : public ::testing::Test {
protected:
    // Calling the factory also sets players.mmc1 and players.mmcw, which stay null until then.
    SoundOperationsTest() { sound = std::make_unique<SoundOperations>(players.factory()(&parent)); }
    QWidget parent;
    RecordingPlayers players;
    std::unique_ptr<SoundOperations> sound;
};

} // namespace

TEST_F(SoundOperationsTest, EachOperationIsItsSequence) {
    for (const Sequence& s : kSequences) {
        SCOPED_TRACE(s.operation);
        // One object serves all rows, so entries of the previous row must go first.
        players.log.clear();
        ((*sound).*s.run)();
        // List equality covers order and count: an extra, missing or swapped command fails.
        EXPECT_EQ(players.log, s.commands);
    }
}

TEST_F(SoundOperationsTest, MusicRestartsOnlyOnceItHasPlayedToItsEnd) {
    const struct {
        int32_t position, length;
        bool restarts;
    } cases[] = {{0, 1000, false}, {400, 1000, false}, {1000, 1000, true}, {0, 0, true}};
    for (auto c : cases) {
        players.log.clear();
        players.mmc1->positionValue = c.position;
        players.mmc1->lengthValue = c.length;
        sound->restartMusicIfFinished();
        // Both reads are logged even without a restart: 400 of 1000 gives just these two entries,
        // 1000 of 1000 gives four.
        QStringList expected = {"MMC1 read position", "MMC1 read length"};
        if (c.restarts)
            expected << "MMC1 From 0"
                     << "MMC1 Command Play";
        EXPECT_EQ(players.log, expected) << c.position << "/" << c.length;
    }
}
