// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixing_rig.h"

#include "audio_functions.h"

#include "testkit.h"

#include <QCoreApplication>

#include <stdexcept>

namespace mci32::testkit {

MixingRig::MixingRig() {
    application();
    // The wave tracks decode with SDL; nothing here opens an output.
    if (!loadAudioFunctions())
        throw std::runtime_error("SDL cannot be loaded");
    auto font = synth::SoundFont::open(kGeneralMidiFont);
    if (!font)
        throw std::runtime_error("the General-MIDI soundfont cannot be read");
    synthesizer = std::make_unique<synth::Synthesizer>(std::move(*font), kFrequency);
    engine.synthesizer = synthesizer.get();
}

std::unique_ptr<Player> MixingRig::open(const char* deviceType, const std::string& file) {
    auto player = std::make_unique<Player>();
    player->setEngine(&engine);
    player->setDeviceType(deviceType);
    player->setFileName(QString::fromStdString(file));
    player->open();
    return player;
}

bool MixingRig::mixFor(std::chrono::milliseconds time) {
    return mixUntil([] { return false; }, time);
}

bool MixingRig::mixUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const int64_t end = now() + frames(limit);
    while (now() < end) {
        recording_.resize(recording_.size() + 2 * kBufferFrames);
        mixer.mix(recording_.data() + recording_.size() - 2 * kBufferFrames, kBufferFrames);
        QCoreApplication::processEvents();
        if (done())
            return true;
    }
    return false;
}

} // namespace mci32::testkit
