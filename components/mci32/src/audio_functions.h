// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

namespace mci32 {

// The functions of SDL2, SDL2_mixer and FluidSynth that the player uses. The module does not
// link these libraries: they and the ninety libraries behind them would load with it, on its
// program's GUI thread. AudioStartup's worker loads them instead, by name, from the system's
// library folder.
#define MCI32_SDL_FUNCTIONS(X)                                                                     \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_RWFromConstMem)                                                                          \
    X(SDL_SetHint)                                                                                 \
    X(SDL_SetHintWithPriority)                                                                     \
    X(SDL_TLSCleanup)

#define MCI32_MIXER_FUNCTIONS(X)                                                                   \
    X(Mix_AllocateChannels)                                                                        \
    X(Mix_CloseAudio)                                                                              \
    X(Mix_FreeChunk)                                                                               \
    X(Mix_HaltChannel)                                                                             \
    X(Mix_HookMusic)                                                                               \
    X(Mix_LoadWAV_RW)                                                                              \
    X(Mix_OpenAudioDevice)                                                                         \
    X(Mix_PlayChannel)                                                                             \
    X(Mix_QuickLoad_RAW)                                                                           \
    X(Mix_RegisterEffect)                                                                          \
    X(Mix_Resume)

#define MCI32_FLUIDSYNTH_FUNCTIONS(X)                                                              \
    X(delete_fluid_player)                                                                         \
    X(delete_fluid_settings)                                                                       \
    X(delete_fluid_synth)                                                                          \
    X(fluid_free)                                                                                  \
    X(fluid_player_add_mem)                                                                        \
    X(fluid_player_get_current_tick)                                                               \
    X(fluid_player_play)                                                                           \
    X(fluid_player_seek)                                                                           \
    X(fluid_set_log_function)                                                                      \
    X(fluid_settings_dupstr)                                                                       \
    X(fluid_settings_setint)                                                                       \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(fluid_synth_all_sounds_off)                                                                  \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_write_s16)                                                                       \
    X(new_fluid_player)                                                                            \
    X(new_fluid_settings)                                                                          \
    X(new_fluid_synth)

struct AudioFunctions {
#define MCI32_POINTER(name) decltype(&::name) name = nullptr;
    MCI32_SDL_FUNCTIONS(MCI32_POINTER)
    MCI32_MIXER_FUNCTIONS(MCI32_POINTER)
    MCI32_FLUIDSYNTH_FUNCTIONS(MCI32_POINTER)
#undef MCI32_POINTER
};

// Loads the three libraries and resolves every function, at the first call; false, for good,
// if a library or a function is missing, and the player then has no device. The first call
// is AudioStartup's worker's, so the table is complete before any other thread reads it.
bool loadAudioFunctions();

// The table that loadAudioFunctions() filled: read it only once that has returned true.
const AudioFunctions& audio();

} // namespace mci32
