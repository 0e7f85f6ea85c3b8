// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthesizer.h"

#include "audio_functions.h"

namespace mci32 {

namespace {

constexpr int kPolyphony = 64;

fluid_synth_t* makeSynthesizer(int frequency) {
    // A control reports nothing: FluidSynth's messages would only go to stderr.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        audio().fluid_set_log_function(level, nullptr, nullptr);

    fluid_settings_t* settings = audio().new_fluid_settings();
    audio().fluid_settings_setnum(settings, "synth.sample-rate", frequency);
    audio().fluid_settings_setnum(settings, "synth.gain", 0.7);
    // The player advances with the samples rendered, so a pause is simply not rendering.
    audio().fluid_settings_setstr(settings, "player.timing-source", "sample");
    // Only the samples of the instruments in use are loaded, as their programs are chosen:
    // a tune needs a few of the soundfont's 6 MB, and the loader then starts no thread pool.
    audio().fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // A patience's tunes sound a few notes at a time; 256 voices cost 2 MB.
    audio().fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
    // About a sixth of the synthesis, for an effect these tunes do without.
    audio().fluid_settings_setint(settings, "synth.reverb.active", 0);
    audio().fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_synth_t* synth = audio().new_fluid_synth(settings);
    char* soundfont = nullptr;
    if (synth &&
        audio().fluid_settings_dupstr(settings, "synth.default-soundfont", &soundfont) ==
            FLUID_OK &&
        soundfont && audio().fluid_synth_sfload(synth, soundfont, 1) != FLUID_FAILED) {
        audio().fluid_free(soundfont);
        return synth;
    }
    audio().fluid_free(soundfont);
    audio().delete_fluid_synth(synth);
    audio().delete_fluid_settings(settings);
    return nullptr;
}

} // namespace

fluid_synth_t* sharedSynthesizer(int frequency) {
    static fluid_synth_t* synth = makeSynthesizer(frequency);
    return synth;
}

} // namespace mci32
