#include "audio_functions.h"

#include <dlfcn.h>

namespace mci32 {

namespace {

AudioFunctions functions;

// By absolute path in the system's library folder, fixed when the module is built: a bare name
// would also be looked up along LD_LIBRARY_PATH and the module's run path.
void* openLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The libraries are never closed: SDL's audio thread runs their code until the process ends.
bool load() {
    void* sdl = openLibrary(MCI32_AUDIO_LIBRARY_DIR "/libSDL2-2.0.so.0");
    void* mixer = openLibrary(MCI32_AUDIO_LIBRARY_DIR "/libSDL2_mixer-2.0.so.0");
    void* fluidsynth = openLibrary(MCI32_AUDIO_LIBRARY_DIR "/libfluidsynth.so.3");
    if (!sdl || !mixer || !fluidsynth)
        return false;
    bool complete = true;
    void* library = sdl;
#define MCI32_RESOLVE(name) complete = resolve(library, #name, functions.name) && complete;
    MCI32_SDL_FUNCTIONS(MCI32_RESOLVE)
    library = mixer;
    MCI32_MIXER_FUNCTIONS(MCI32_RESOLVE)
    library = fluidsynth;
    MCI32_FLUIDSYNTH_FUNCTIONS(MCI32_RESOLVE)
#undef MCI32_RESOLVE
    return complete;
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
