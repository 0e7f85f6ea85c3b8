// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests and benchmarks of the control share: the built module, loaded as the game
// loads it, the toolkit application it needs, fixtures written on the spot, and a recorder of
// what the audio device plays.

#include "mci32/mmcontrol.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mci32::testkit {

// The toolkit application, made at the first call.
QApplication& application();

// Makes a control from the built mci32.ocx, as a child of a fresh top-level widget that the
// caller owns through the returned pointer's parent. Creates the application at first use.
std::unique_ptr<QWidget> makeWindow();
MMControl* makeControl(QWidget* window);
// Makes the controls from the module at path instead: only before the first control.
void useModule(const char* path);

// Runs the event loop for that long, or until done() holds; returns whether it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
void waitFor(std::chrono::milliseconds time);

// The audio engine of a process starts in the background, and until it has started,
// commands wait. Returns once control, sent "Open" of a playable file, has opened it,
// so that commands take effect at once; false if that takes over 10 s.
bool waitUntilOpened(const MMControl& control);
// The same before anything is open: opens a fixture on a control of its own.
void waitForAudioStartup();

// Levels of the stereo frames [from, to) of a recording.
double rms(const std::vector<int16_t>& stereo, int64_t from, int64_t to);
int peak(const std::vector<int16_t>& stereo, int64_t from, int64_t to);
// The first frame at or after from whose level exceeds threshold, or -1 before to.
int64_t firstSound(const std::vector<int16_t>& stereo, int64_t from, int64_t to,
                   int threshold = 200);

// SDL's audio threads of this process: one runs while the output is open, paused or not.
int audioThreads();

// Everything written on stderr while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    std::string text();

private:
    void restore();

    QTemporaryFile file_;
    int saved_ = -1;
};

// Fixture files in a temporary folder.
class Fixtures {
public:
    // A MIDI file of an organ that sounds over each [start, end) span, in seconds, and ends
    // with the last span; no reverb or chorus, so it falls silent right after.
    std::string midi(const std::string& name, const std::vector<std::pair<double, double>>& spans);
    // A 16-bit mono wave file, 22050 Hz: a loud tone for toneSeconds, then silence.
    std::string wave(const std::string& name, double toneSeconds, double totalSeconds);
    std::string file(const std::string& name, const std::vector<uint8_t>& bytes);
    std::string path(const std::string& name) const;

private:
    QTemporaryDir dir_;
};

// Records the device's output. SDL's disk driver writes every mixed buffer to a file, as it is
// mixed, so the frames written so far tell where in that file "now" is.
class Recorder {
public:
    // Must run before the first control opens a file, since the device opens then.
    Recorder();

    int frequency() const;
    // The frames mixed so far: the next buffer, which holds any sound started now, begins here.
    int64_t now() const;
    int64_t framesIn(std::chrono::milliseconds time) const;
    // The stereo frames [from, to) as the device played them: waits until the file holds them.
    std::vector<int16_t> frames(int64_t from, int64_t to) const;
    double rms(int64_t from, int64_t to) const;
    int peak(int64_t from, int64_t to) const;
    // The first frame at or after from whose level exceeds threshold, or -1 before to.
    int64_t firstSound(int64_t from, int64_t to, int threshold = 200) const;
    // When that frame was mixed, and so written to the recording.
    std::chrono::steady_clock::time_point mixedAt(int64_t frame) const;

private:
    QTemporaryDir dir_;
    std::string path_;
};

} // namespace mci32::testkit
