// SPDX-License-Identifier: GPL-3.0-or-later
// When the audio engine starts: only once a control has been painted, so that loading the
// audio libraries never holds up the program's first window. (Without any painted control it
// starts half a second after the first control was made, as the other tests, whose windows
// stay hidden, rely on.) With the module whose libraries cannot be found, the start takes no
// time at all, so what is timed here is only when it begins. Alone in its program, since the
// engine starts once per process.
#include "testkit.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;

namespace mci32::testkit {
namespace {

TEST(EngineStart, WaitsUntilAControlHasBeenPainted) {
    useModule(MCI32_WITHOUT_AUDIO_PATH);
    Fixtures fixtures;
    auto window = makeWindow();
    QElapsedTimer sinceMade;
    sinceMade.start();
    MMControl* control = makeControl(window.get());
    control->setGeometry(0, 0, 200, 30);
    control->setDeviceType("WaveAudio");
    control->setFileName(QString::fromStdString(fixtures.wave("card.wav", 0.1, 0.1)));
    control->setCommand("Open");
    auto started = [&] { return control->length() != -1; };

    EXPECT_FALSE(waitUntil(started, 250ms)) << "the engine started before any control was painted";

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(waitUntil(started, 150ms)) << "painting the control did not start the engine";
    EXPECT_LT(sinceMade.elapsed(), 450) << "too slow to tell the paint from the latest start";
}

} // namespace
} // namespace mci32::testkit
