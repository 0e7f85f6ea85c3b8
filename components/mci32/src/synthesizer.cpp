#include "synthesizer.h"

namespace mci32 {

namespace {

fluid_synth_t* makeSynthesizer(int frequency) {
    // A control reports nothing: FluidSynth's messages would only go to stderr.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);

    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", frequency);
    fluid_settings_setnum(settings, "synth.gain", 0.7);
    // The player advances with the samples rendered, so a pause is simply not rendering.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    char* soundfont = nullptr;
    if (synth &&
        fluid_settings_dupstr(settings, "synth.default-soundfont", &soundfont) == FLUID_OK &&
        soundfont && fluid_synth_sfload(synth, soundfont, 1) != FLUID_FAILED) {
        fluid_free(soundfont);
        return synth;
    }
    fluid_free(soundfont);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
}

} // namespace

fluid_synth_t* sharedSynthesizer(int frequency) {
    static fluid_synth_t* synth = makeSynthesizer(frequency);
    return synth;
}

} // namespace mci32
