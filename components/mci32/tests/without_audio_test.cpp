// SPDX-License-Identifier: GPL-3.0-or-later
// A machine without the audio libraries: the module loads them only on its start-up worker,
// and without them every control stays silent, the missing library is named in one line on
// stderr, and the program goes on.
// Alone in its program, with its own module, whose libraries cannot be found.
#include "testkit.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace std::chrono_literals;

namespace mci32::testkit {
namespace {

TEST(WithoutAudioLibraries, EveryControlStaysSilentAndQuiet) {
    useModule(MCI32_WITHOUT_AUDIO_PATH);
    Fixtures fixtures;
    const QString music = QString::fromStdString(fixtures.midi("music.mid", {{0, 0.3}}));
    const QString sound = QString::fromStdString(fixtures.wave("card.wav", 0.2, 0.2));
    auto window = makeWindow();
    StderrCapture stderrText;
    MMControl* player = makeControl(window.get());
    MMControl* card = makeControl(window.get());
    int stops = 0;
    for (auto* control : {player, card})
        control->setStopCompleted([&] { ++stops; });
    player->setDeviceType("sequencer");
    player->setFileName(music);
    card->setDeviceType("WaveAudio");
    card->setFileName(sound);
    for (auto* control : {player, card}) {
        control->setCommand("Open");
        control->setCommand("Play");
    }
    EXPECT_EQ(player->length(), -1) << "the start-up ran inside the commands";

    // The commands wait for the start-up, then find no device.
    ASSERT_TRUE(waitUntil([&] { return player->length() == 0 && card->length() == 0; }, 10s))
        << "the start-up never finished";
    waitFor(100ms);
    for (auto* control : {player, card}) {
        for (const char* command : {"Play", "Stop", "Close", "Open", "Play"}) {
            control->setCommand(command);
            EXPECT_EQ(control->position(), 0) << command;
            EXPECT_EQ(control->length(), 0) << command;
        }
    }
    waitFor(50ms);
    EXPECT_EQ(stops, 0) << "a player with nothing open reported a stop";
    EXPECT_EQ(stderrText.text(),
              "mci32.ocx: cannot load /nonexistent/libSDL2-2.0.so.0, so there is no sound\n");
}

} // namespace
} // namespace mci32::testkit
