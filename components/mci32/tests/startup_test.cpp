// SPDX-License-Identifier: GPL-3.0-or-later
// The first controls of a process, before the audio engine behind them has started: their
// commands return at once, wait, and are then carried out in the order they were sent.
// Alone in its program, since the engine starts once per process.
#include "testkit.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace mci32::testkit {
namespace {

TEST(Startup, CommandsSentBeforeTheEngineHasStartedAreCarriedOutInOrder) {
    Fixtures fixtures;
    const QString music = QString::fromStdString(fixtures.midi("music.mid", {{0, 0.4}}));
    const QString tune = QString::fromStdString(fixtures.midi("tune.mid", {{0, 1.0}}));
    const QString sound = QString::fromStdString(fixtures.wave("card.wav", 0.3, 0.3));
    auto window = makeWindow();
    int musicStops = 0;
    int cardStops = 0;

    // As the game opens its players and starts the music, with a few steps whose order shows.
    MMControl* player = makeControl(window.get());
    MMControl* card = makeControl(window.get());
    player->setStopCompleted([&] { ++musicStops; });
    card->setStopCompleted([&] { ++cardStops; });
    player->setDeviceType("sequencer");
    player->setCommand("Close");
    player->setFileName(music);
    player->setCommand("Open");
    player->setFileName(tune); // for a later "Open": this one opens the music
    player->setCommand("Play");
    card->setDeviceType("WaveAudio");
    card->setFileName(sound);
    card->setCommand("Stop"); // nothing is open yet: no stop to report
    card->setCommand("Open");
    card->setCommand("Play");
    card->setFrom(0);
    // The engine's start reaches the controls through the event loop, which has not run.
    EXPECT_LE(player->length(), 0) << "the start-up ran inside the commands";

    bool neverAtEnd = true;
    const bool plays = waitUntil(
        [&] {
            neverAtEnd = neverAtEnd && player->position() != player->length();
            return player->position() > 0;
        },
        10s);
    ASSERT_TRUE(plays) << "the music did not start";
    EXPECT_TRUE(neverAtEnd) << "the music looked finished before it played";
    EXPECT_NEAR(player->length(), 400, 20) << "the Open did not take the file set before it";
    EXPECT_TRUE(waitUntil([&] { return card->position() > 0; }, 1s))
        << "the card sound did not start";
    EXPECT_LT(card->position(), card->length());

    ASSERT_TRUE(waitUntil([&] { return player->position() == player->length(); }, 2s));
    EXPECT_TRUE(waitUntil([&] { return card->position() == card->length(); }, 1s));
    EXPECT_EQ(musicStops, 0);
    EXPECT_EQ(cardStops, 0) << "a stop the player did not carry out was reported";

    // From now on each command takes effect before it returns.
    player->setCommand("Close");
    EXPECT_EQ(player->length(), 0);
    player->setCommand("Open");
    EXPECT_NEAR(player->length(), 1000, 20);
    player->setCommand("Play");
    player->setCommand("Stop");
    EXPECT_TRUE(waitUntil([&] { return musicStops == 1; }, 1s));
}

} // namespace
} // namespace mci32::testkit
