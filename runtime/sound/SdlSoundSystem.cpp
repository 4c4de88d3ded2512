#include "runtime/sound/SdlSoundSystem.h"

#include "runtime/sound/WaveCheck.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestu {
namespace {

// A click sound is a few kilobytes; this only keeps a stray huge file from
// being read into memory.
constexpr off_t MaxSoundFileSize = 64 << 20;

// Short device buffers: the click is heard at once and a close is quick.
constexpr Uint16 DeviceBufferFrames = 512;

std::string sdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "SDL gave no reason";
}

// Reads the whole file, or says why not. Opened non-blocking so that a named
// pipe called "1.wav" cannot stall the click.
std::string readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    std::string problem;
    struct stat st {};
    if (::fstat(fd, &st) != 0) problem = std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) problem = "it is a directory, not a wave file";
    else if (!S_ISREG(st.st_mode)) problem = "it is not a regular file";
    else if (st.st_size > MaxSoundFileSize) problem = "the file is too large for a click sound";
    else {
        bytes.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = std::strerror(errno);
                break;
            }
            if (n == 0) break;  // shrank while we read; the wave check judges what is left
            got += std::size_t(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return problem;
}

}  // namespace

SdlSoundSystem::~SdlSoundSystem() {
    while (!devices_.empty()) close(devices_.begin()->first);
    if (idle_.id) SDL_CloseAudioDevice(idle_.id);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A failed start leaves SDL's own bookkeeping behind too. Quit SDL
    // altogether only when nothing else in the process still uses it.
    if (audioTried_ && SDL_WasInit(0) == 0) SDL_Quit();
}

bool SdlSoundSystem::startAudio(std::string& problem) {
    if (audioStarted_) return true;
    audioTried_ = true;
    SDL_ClearError();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = sdlError();
        return false;
    }
    audioStarted_ = true;
    return true;
}

SdlSoundSystem::Recording* SdlSoundSystem::find(DeviceId device) {
    auto it = devices_.find(device);
    return it == devices_.end() ? nullptr : &it->second;
}

SoundSystem::Opened SdlSoundSystem::open(const std::string& fileName) {
    const std::string path = resolveSoundFile(fileName);
    auto fail = [&](SdlSoundCode code, const std::string& problem) {
        return Opened{NoDevice, code, "Cannot play \"" + path + "\": " + problem};
    };

    std::vector<std::uint8_t> bytes;
    if (std::string problem = readFile(path, bytes); !problem.empty()) return fail(SdlFileUnreadable, problem);
    if (std::string problem = waveProblem(bytes); !problem.empty()) return fail(SdlNotWave, problem);
    if (std::string problem; !startAudio(problem)) return fail(SdlNoAudio, "no sound device (" + problem + ")");

    SDL_AudioSpec wave{};
    Uint8* samples = nullptr;
    Uint32 size = 0;
    SDL_ClearError();
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &wave, &samples, &size))
        return fail(SdlNotWave, sdlError());

    Output output{0, wave.freq, wave.format, wave.channels};
    if (idle_.id && idle_.freq == output.freq && idle_.format == output.format && idle_.channels == output.channels) {
        output.id = idle_.id;
    } else {
        if (idle_.id) SDL_CloseAudioDevice(idle_.id);
        wave.samples = DeviceBufferFrames;
        wave.callback = nullptr;  // fed through SDL's queue
        wave.userdata = nullptr;
        SDL_ClearError();
        output.id = SDL_OpenAudioDevice(nullptr, 0, &wave, nullptr, 0);
        if (output.id == 0) {
            idle_ = {};
            SDL_FreeWAV(samples);
            return fail(SdlNoAudio, "no sound device (" + sdlError() + ")");
        }
    }
    idle_ = {};
    const std::uint32_t frameSize = std::uint32_t(SDL_AUDIO_BITSIZE(wave.format) / 8) * wave.channels;
    const DeviceId device = ++lastDevice_;
    devices_[device] = Recording{output, samples, size, frameSize ? frameSize : 1};
    return Opened{device, SoundOk, {}};
}

void SdlSoundSystem::release(const Output& output) {
    // Silenced at once; the output itself waits for the next open.
    SDL_PauseAudioDevice(output.id, 1);
    SDL_ClearQueuedAudio(output.id);
    if (idle_.id) SDL_CloseAudioDevice(idle_.id);
    idle_ = output;
}

SoundCode SdlSoundSystem::close(DeviceId device) {
    Recording* rec = find(device);
    if (!rec) return SdlUnknownDevice;
    release(rec->output);
    SDL_FreeWAV(rec->samples);
    devices_.erase(device);
    return SoundOk;
}

std::uint64_t SdlSoundSystem::length(DeviceId device) {
    const Recording* rec = find(device);
    return rec ? rec->size : 0;
}

std::uint64_t SdlSoundSystem::position(DeviceId device) {
    const Recording* rec = find(device);
    if (!rec) return 0;
    if (!rec->queued) return rec->position;
    // The queue holds what is still to be played, up to the end.
    const std::uint32_t pending = SDL_GetQueuedAudioSize(rec->output.id);
    return pending < rec->size ? rec->size - pending : 0;
}

SoundCode SdlSoundSystem::seek(DeviceId device, std::uint64_t to) {
    Recording* rec = find(device);
    if (!rec) return SdlUnknownDevice;
    if (to > rec->size) return SdlBadPosition;
    SDL_PauseAudioDevice(rec->output.id, 1);
    SDL_ClearQueuedAudio(rec->output.id);
    rec->position = std::uint32_t(to - to % rec->frameSize);
    rec->queued = false;
    return SoundOk;
}

SoundCode SdlSoundSystem::play(DeviceId device) {
    Recording* rec = find(device);
    if (!rec) return SdlUnknownDevice;
    const auto from = std::uint32_t(position(device));
    const SDL_AudioDeviceID out = rec->output.id;
    SDL_ClearQueuedAudio(out);
    rec->position = from;
    rec->queued = false;
    if (from < rec->size && SDL_QueueAudio(out, rec->samples + from, rec->size - from) != 0) return SdlQueueFailed;
    rec->queued = true;
    SDL_PauseAudioDevice(out, 0);
    return SoundOk;
}

std::unique_ptr<SoundSystem> makeSdlSoundSystem() { return std::make_unique<SdlSoundSystem>(); }

std::string resolveSoundFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (name.empty() || name.find('/') != std::string::npos || fs::exists(name, ec)) return name;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return name;
    fs::path beside = exe.parent_path() / name;
    return fs::exists(beside, ec) ? beside.string() : name;
}

}  // namespace kestu
