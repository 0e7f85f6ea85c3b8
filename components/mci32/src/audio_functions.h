// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>

namespace mci32 {

// The functions of SDL2 that the player uses. The module does not link the library: it and the
// thirty libraries behind it would load with it, on its program's GUI thread. AudioStartup's
// worker loads it instead, by name, from the system's library folder.
#define MCI32_SDL_FUNCTIONS(X)                                                                     \
    X(SDL_BuildAudioCVT)                                                                           \
    X(SDL_CloseAudioDevice)                                                                        \
    X(SDL_ConvertAudio)                                                                            \
    X(SDL_FreeWAV)                                                                                 \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_LoadWAV_RW)                                                                              \
    X(SDL_OpenAudioDevice)                                                                         \
    X(SDL_PauseAudioDevice)                                                                        \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_RWFromConstMem)                                                                          \
    X(SDL_SetHint)                                                                                 \
    X(SDL_SetHintWithPriority)                                                                     \
    X(SDL_TLSCleanup)

struct AudioFunctions {
#define MCI32_POINTER(name) decltype(&::name) name = nullptr;
    MCI32_SDL_FUNCTIONS(MCI32_POINTER)
#undef MCI32_POINTER
};

// Loads the library and resolves every function, at the first call; false, for good,
// if the library or a function is missing, and the player then has no device. The first call
// is AudioStartup's worker's, so the table is complete before any other thread reads it.
bool loadAudioFunctions();

// The table that loadAudioFunctions() filled: read it only once that has returned true.
const AudioFunctions& audio();

} // namespace mci32
