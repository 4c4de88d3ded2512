// The part of SDL2's audio interface the sound system calls, declared here as
// SDL2 defines it: SdlLibrary.cpp opens the library at run time, so building
// needs no SDL headers (and none of the development packages they pull in).
// SDL2 keeps these types and numbers fixed for all its 2.x releases.
#pragma once

#include <cstdint>

#define SDLCALL

using Uint8 = std::uint8_t;
using Uint16 = std::uint16_t;
using Uint32 = std::uint32_t;

using SDL_AudioFormat = Uint16;
using SDL_AudioDeviceID = Uint32;

// Bits per sample in the low byte; signed 16-bit in the machine's byte order.
#define SDL_AUDIO_BITSIZE(x) ((x) & 0xFF)
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define AUDIO_S16SYS 0x9010
#else
#define AUDIO_S16SYS 0x8010
#endif

#define SDL_INIT_AUDIO 0x00000010u

extern "C" {

typedef void(SDLCALL* SDL_AudioCallback)(void* userdata, Uint8* stream, int len);

typedef struct SDL_AudioSpec {
    int freq;
    SDL_AudioFormat format;
    Uint8 channels;
    Uint8 silence;
    Uint16 samples;
    Uint16 padding;
    Uint32 size;
    SDL_AudioCallback callback;
    void* userdata;
} SDL_AudioSpec;

// Handled only through pointers.
typedef struct SDL_RWops SDL_RWops;
typedef struct _SDL_AudioStream SDL_AudioStream;

int SDLCALL SDL_InitSubSystem(Uint32 flags);
void SDLCALL SDL_QuitSubSystem(Uint32 flags);
Uint32 SDLCALL SDL_WasInit(Uint32 flags);
void SDLCALL SDL_Quit(void);
const char* SDLCALL SDL_GetError(void);
void SDLCALL SDL_ClearError(void);
void SDLCALL SDL_TLSCleanup(void);
SDL_RWops* SDLCALL SDL_RWFromConstMem(const void* mem, int size);
SDL_AudioSpec* SDLCALL SDL_LoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* wave, Uint8** audio_buf,
                                      Uint32* audio_len);
void SDLCALL SDL_FreeWAV(Uint8* audio_buf);
SDL_AudioDeviceID SDLCALL SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                              SDL_AudioSpec* obtained, int allowed_changes);
void SDLCALL SDL_CloseAudioDevice(SDL_AudioDeviceID dev);
void SDLCALL SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on);
int SDLCALL SDL_QueueAudio(SDL_AudioDeviceID dev, const void* data, Uint32 len);
Uint32 SDLCALL SDL_GetQueuedAudioSize(SDL_AudioDeviceID dev);
void SDLCALL SDL_ClearQueuedAudio(SDL_AudioDeviceID dev);
SDL_AudioStream* SDLCALL SDL_NewAudioStream(const SDL_AudioFormat src_format, const Uint8 src_channels,
                                            const int src_rate, const SDL_AudioFormat dst_format,
                                            const Uint8 dst_channels, const int dst_rate);
int SDLCALL SDL_AudioStreamPut(SDL_AudioStream* stream, const void* buf, int len);
int SDLCALL SDL_AudioStreamGet(SDL_AudioStream* stream, void* buf, int len);
int SDLCALL SDL_AudioStreamFlush(SDL_AudioStream* stream);
void SDLCALL SDL_FreeAudioStream(SDL_AudioStream* stream);

}  // extern "C"
