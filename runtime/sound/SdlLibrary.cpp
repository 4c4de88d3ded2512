// SDL2 is opened at the first sound, not at program start: linked directly it
// brings a third of the program's shared libraries (codecs, sound servers,
// display back ends) into every start. Each SDL function the sound system
// calls is defined here and forwards to the library, opened on first use; when
// it cannot be opened the functions fail as SDL does, and SDL_GetError says why.
#include "runtime/sound/SdlAbi.h"
#include <dlfcn.h>

#include <string>

namespace {

struct Library {
    void* handle = nullptr;
    std::string problem;
    Library() {
        handle = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* e = ::dlerror();
            problem = e ? e : "libSDL2-2.0.so.0 cannot be loaded";
        }
    }
};

Library& library() {
    static Library lib;
    return lib;
}

template <class F>
F* resolve(const char* name) {
    void* h = library().handle;
    return h ? reinterpret_cast<F*>(::dlsym(h, name)) : nullptr;
}

}  // namespace

#define KESTU_SDL(ret, name, params, args, failed) \
    extern "C" ret SDLCALL name params {            \
        static auto* const real = resolve<decltype(name)>(#name); \
        if (!real) return failed;                   \
        return real args;                           \
    }

KESTU_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
KESTU_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags), )
KESTU_SDL(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
KESTU_SDL(void, SDL_Quit, (), (), )
KESTU_SDL(void, SDL_ClearError, (), (), )
KESTU_SDL(void, SDL_TLSCleanup, (), (), )
KESTU_SDL(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size), nullptr)
KESTU_SDL(SDL_AudioSpec*, SDL_LoadWAV_RW,
          (SDL_RWops * src, int freesrc, SDL_AudioSpec* wave, Uint8** buf, Uint32* len),
          (src, freesrc, wave, buf, len), nullptr)
KESTU_SDL(void, SDL_FreeWAV, (Uint8 * buf), (buf), )
KESTU_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
          (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
           int allowed_changes),
          (device, iscapture, desired, obtained, allowed_changes), 0)
KESTU_SDL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev), )
KESTU_SDL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on), )
KESTU_SDL(int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len), (dev, data, len), -1)
KESTU_SDL(Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev), 0)
KESTU_SDL(void, SDL_ClearQueuedAudio, (SDL_AudioDeviceID dev), (dev), )
KESTU_SDL(SDL_AudioStream*, SDL_NewAudioStream,
          (const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate,
           const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate),
          (src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate), nullptr)
KESTU_SDL(int, SDL_AudioStreamPut, (SDL_AudioStream * stream, const void* buf, int len), (stream, buf, len), -1)
KESTU_SDL(int, SDL_AudioStreamGet, (SDL_AudioStream * stream, void* buf, int len), (stream, buf, len), -1)
KESTU_SDL(int, SDL_AudioStreamFlush, (SDL_AudioStream * stream), (stream), -1)
KESTU_SDL(void, SDL_FreeAudioStream, (SDL_AudioStream * stream), (stream), )

// Without the library, the reason it could not be opened.
extern "C" const char* SDLCALL SDL_GetError(void) {
    static auto* const real = resolve<decltype(SDL_GetError)>("SDL_GetError");
    return real ? real() : library().problem.c_str();
}
