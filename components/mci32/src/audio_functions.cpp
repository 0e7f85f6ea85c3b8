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

// Opens the library by soname, through the dynamic loader's own search (its cache, the
// system's folders, LD_LIBRARY_PATH), which never looks in the current directory unless told
// to. It is never closed: SDL's audio thread runs its code until the process ends. Only the
// first function missing is named on stderr.
bool load() {
    const char* soname = MCI32_AUDIO_LIBRARY_PREFIX "libSDL2-2.0.so.0";
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "mci32.ocx: cannot load %s, so there is no sound\n", soname);
        return false;
    }
#define MCI32_RESOLVE(name) &&resolve(library, soname, #name, functions.name)
    return true MCI32_SDL_FUNCTIONS(MCI32_RESOLVE);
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
