// SPDX-License-Identifier: GPL-3.0-or-later
// Files that cannot play, and a machine without a sound device: the control stays silent,
// prints nothing and the program goes on.
#include "testkit.h"

#include <gtest/gtest.h>

#include "midi_writer.h"
#include "wave_writer.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace mci32::testkit {
namespace {

// How the process handled SIGINT and SIGTERM before any control existed.
struct SignalHandlers {
    SignalHandlers() {
        sigaction(SIGINT, nullptr, &interrupt);
        sigaction(SIGTERM, nullptr, &terminate);
    }
    struct sigaction interrupt;
    struct sigaction terminate;
};
const SignalHandlers kHandlersAtStart;

class Failures : public ::testing::Test {
protected:
    // ALSA with a device that does not exist: the driver fails as on a machine without a
    // sound card, and the control must fall back to silence.
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        setenv("AUDIODEV", "tolvenare-no-such-device", 1);
    }

    void SetUp() override {
        window = makeWindow();
        {
            StderrCapture stderrText;
            waitForAudioStartup();
            EXPECT_EQ(stderrText.text(), "") << "starting without a sound device";
        }
        control = makeControl(window.get());
        control->setStopCompleted([this] { ++stops; });
    }

    std::vector<uint8_t> validMidi() {
        std::ifstream in(fixtures.midi("valid.mid", {{0, 0.5}}), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    Fixtures fixtures;
    std::unique_ptr<QWidget> window;
    MMControl* control;
    int stops = 0;
};

TEST_F(Failures, AFileThatCannotPlayLeavesThePlayerClosedAndQuiet) {
    const std::string text = "Questo non è un suono.\n";
    const auto valid = validMidi();
    soundgen::MidiTrack crowded;
    for (int i = 0; i < 600; ++i)
        crowded.note(0, i % 16, 30 + i % 60, 100, soundgen::kDivision);
    const auto special = [&](const char* name, const std::function<int(const char*)>& make) {
        const std::string path = fixtures.path(name);
        EXPECT_EQ(make(path.c_str()), 0) << name;
        return path;
    };
    const std::vector<uint8_t> truncated(valid.begin(), valid.end() - 5);
    const std::vector<uint8_t> headerAlone(valid.begin(), valid.begin() + 14);
    const struct {
        const char* what;
        const char* deviceType;
        std::function<std::string()> file;
    } cases[] = {
        {"missing MIDI file", "sequencer", [&] { return fixtures.path("missing.mid"); }},
        {"missing wave file", "WaveAudio", [&] { return fixtures.path("missing.wav"); }},
        {"truncated MIDI file", "sequencer", [&] { return fixtures.file("cut.mid", truncated); }},
        {"MIDI header alone", "sequencer",
         [&] { return fixtures.file("header.mid", headerAlone); }},
        {"text file named .wav", "WaveAudio",
         [&] { return fixtures.file("text.wav", std::vector<uint8_t>(text.begin(), text.end())); }},
        {"empty wave file", "WaveAudio", [&] { return fixtures.file("empty.wav", {}); }},
        {"MIDI file as wave audio", "WaveAudio", [&] { return fixtures.file("midi.wav", valid); }},
        {"wave file as sequence", "sequencer", [&] { return fixtures.wave("tone.mid", 0.1, 0.1); }},
        {"a folder", "sequencer", [&] { return fixtures.path(""); }},
        // Opening a FIFO waits for a writer, and a device never ends.
        {"a FIFO as wave audio", "WaveAudio",
         [&] { return special("fifo.wav", [](const char* p) { return mkfifo(p, 0600); }); }},
        {"a FIFO as sequence", "sequencer",
         [&] { return special("fifo.mid", [](const char* p) { return mkfifo(p, 0600); }); }},
        {"a link to /dev/zero", "WaveAudio",
         [&] {
             return special("zero.wav", [](const char* p) { return symlink("/dev/zero", p); });
         }},
        {"a link to /dev/urandom", "sequencer",
         [&] {
             return special("random.mid", [](const char* p) { return symlink("/dev/urandom", p); });
         }},
        // SDL's converter crashed on it; at 1 to 1000 Hz it took hundreds of megabytes.
        {"a wave file at 8 Hz", "WaveAudio",
         [&] {
             return fixtures.file("slow.wav",
                                  soundgen::waveFile(std::vector<int16_t>(1'000'000, 0), 8));
         }},
        {"600 notes at one tick", "sequencer",
         [&] { return fixtures.file("crowded.mid", soundgen::midiFile({crowded})); }},
        {"unknown device type", "cdaudio", [&] { return fixtures.file("valid.mid", valid); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StderrCapture stderrText;
        stops = 0;
        control->setDeviceType(c.deviceType);
        control->setFileName(QString::fromStdString(c.file()));
        for (const char* command : {"Close", "Open", "Play", "Stop", "Play"}) {
            control->setCommand(command);
            EXPECT_EQ(control->position(), 0) << command;
            EXPECT_EQ(control->length(), 0) << command;
        }
        waitFor(20ms);
        EXPECT_EQ(stops, 0) << "a player with nothing open reported a stop";
        EXPECT_EQ(stderrText.text(), "");
    }
}

TEST_F(Failures, CloseWithNothingOpenDoesNoHarm) {
    StderrCapture stderrText;
    control->setCommand("Close");
    control->setCommand("close");
    control->setDeviceType("sequencer");
    control->setFileName(QString::fromStdString(fixtures.midi("valid.mid", {{0, 0.3}})));
    control->setCommand("OPEN");
    control->setCommand("Play");
    EXPECT_TRUE(waitUntil([&] { return control->position() == control->length(); }, 2s));
    EXPECT_GT(control->length(), 0);
    EXPECT_EQ(stderrText.text(), "");
}

// As with a hardware sequencer, one control has it at a time; the other stays closed.
TEST_F(Failures, ASecondSequencerOpensOnlyOnceTheFirstIsClosed) {
    const QString music = QString::fromStdString(fixtures.midi("music.mid", {{0, 0.3}}));
    auto* second = makeControl(window.get());
    for (auto* player : {control, second}) {
        player->setDeviceType("sequencer");
        player->setFileName(music);
    }
    control->setCommand("Open");
    second->setCommand("Open");
    EXPECT_GT(control->length(), 0);
    EXPECT_EQ(second->length(), 0) << "two sequencers open at once";
    control->setCommand("Close");
    second->setCommand("Open");
    EXPECT_GT(second->length(), 0);
    control->setCommand("Open");
    EXPECT_EQ(control->length(), 0);
}

// On the fallback driver nothing is heard, but playback takes its real time.
TEST_F(Failures, WithoutASoundDevicePlaybackStillTakesItsTime) {
    StderrCapture stderrText;
    auto card = makeControl(window.get());
    card->setDeviceType("WaveAudio");
    card->setFileName(QString::fromStdString(fixtures.wave("card.wav", 0.2, 0.3)));
    card->setCommand("Open");
    control->setDeviceType("sequencer");
    control->setFileName(QString::fromStdString(fixtures.midi("music.mid", {{0, 0.6}})));
    control->setCommand("Open");

    const auto start = std::chrono::steady_clock::now();
    control->setCommand("Play");
    card->setCommand("Play");
    ASSERT_TRUE(waitUntil([&] { return card->position() == card->length(); }, 2s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    EXPECT_NE(control->position(), control->length());
    ASSERT_TRUE(waitUntil([&] { return control->position() == control->length(); }, 2s));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 550ms);
    EXPECT_LE(elapsed, 3s) << "playback stalls";
    EXPECT_EQ(stderrText.text(), "");
}

TEST_F(Failures, TheAudioDeviceLeavesTheProgramsSignalsAlone) {
    control->setDeviceType("WaveAudio");
    control->setFileName(QString::fromStdString(fixtures.wave("card.wav", 0.1, 0.1)));
    control->setCommand("Open");
    ASSERT_GT(control->length(), 0) << "the device did not open";
    const SignalHandlers now;
    EXPECT_EQ(now.interrupt.sa_handler, kHandlersAtStart.interrupt.sa_handler);
    EXPECT_EQ(now.terminate.sa_handler, kHandlersAtStart.terminate.sa_handler);
}

} // namespace
} // namespace mci32::testkit
