// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_functions.h"

#include <cstdio>
#include <dlfcn.h>

namespace mci32 {

namespace {

AudioFunctions functions;

template <typename Function>
bool resolve(void* library, const char* soname, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        std::fprintf(stderr, "mci32.ocx: %s has no %s, so there is no sound\n", soname, name);
    return function != nullptr;
}

// Opens a library by soname, through the dynamic loader's own search (its cache, the system's
// folders, LD_LIBRARY_PATH), which never looks in the current directory unless told to; then
// resolveAll(library, soname) fills its part of the table.
template <typename ResolveAll> bool loadLibrary(const char* soname, ResolveAll resolveAll) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "mci32.ocx: cannot load %s, so there is no sound\n", soname);
        return false;
    }
    return resolveAll(library, soname);
}

// The libraries are never closed: SDL's audio thread runs their code until the process ends.
// Only the first one missing, or the first function, is named on stderr.
bool load() {
#define MCI32_RESOLVE(name) &&resolve(library, soname, #name, functions.name)
    return loadLibrary(MCI32_AUDIO_LIBRARY_PREFIX "libSDL2-2.0.so.0",
                       [](void* library, const char* soname) {
                           return true MCI32_SDL_FUNCTIONS(MCI32_RESOLVE);
                       }) &&
           loadLibrary(MCI32_AUDIO_LIBRARY_PREFIX "libSDL2_mixer-2.0.so.0",
                       [](void* library, const char* soname) {
                           return true MCI32_MIXER_FUNCTIONS(MCI32_RESOLVE);
                       }) &&
           loadLibrary(MCI32_AUDIO_LIBRARY_PREFIX "libfluidsynth.so.3",
                       [](void* library, const char* soname) {
                           return true MCI32_FLUIDSYNTH_FUNCTIONS(MCI32_RESOLVE);
                       });
#undef MCI32_RESOLVE
}

} // namespace

bool loadAudioFunctions() {
    static const bool complete = load();
    return complete;
}

const AudioFunctions& audio() {
    return functions;
}

} // namespace mci32
