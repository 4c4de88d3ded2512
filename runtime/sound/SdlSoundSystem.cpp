#include "runtime/sound/SdlSoundSystem.h"

#include "runtime/sound/WaveCheck.h"

#include "runtime/sound/SdlAbi.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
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

// How long a click waits for an output still being opened in the background.
constexpr auto OutputWait = std::chrono::milliseconds(200);

SDL_AudioSpec outputSpec() {
    SDL_AudioSpec want{};
    want.freq = SdlSoundSystem::OutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = SdlSoundSystem::OutputChannels;
    want.samples = DeviceBufferFrames;
    want.callback = nullptr;  // fed through SDL's queue
    return want;
}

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

// The output format: 16-bit samples at SdlSoundSystem::OutputRate.
constexpr std::uint32_t OutputFrameSize = 2 * SdlSoundSystem::OutputChannels;

// Longest sound the conversion takes: the click is a fraction of a second,
// and this bounds both the memory and the time a click can spend converting.
constexpr std::uint64_t MaxSoundSeconds = 60;

// Converts decoded samples to the output format, or says why it cannot. SDL
// converts the sample format and the channels; the rate is changed here by
// linear interpolation, since SDL's own resampler takes seconds over the
// extreme ratios a broken file can ask for (a 1 Hz file), and a click is short.
std::string convertToOutput(const SDL_AudioSpec& wave, const Uint8* samples, Uint32 size,
                            std::vector<std::uint8_t>& out) {
    const std::uint32_t frameSize = std::uint32_t(SDL_AUDIO_BITSIZE(wave.format) / 8) * wave.channels;
    if (frameSize == 0) return "the file has no channels";
    if (wave.freq <= 0) return "the file has no valid sample rate";
    const std::uint64_t rate = std::uint64_t(wave.freq);
    const std::uint64_t frames = size / frameSize;
    if (frames / rate > MaxSoundSeconds)
        return "the sound lasts " + std::to_string(frames / rate) + " seconds, too long for a click sound";

    // Both sides at one rate: SDL only converts, it never resamples.
    SDL_ClearError();
    SDL_AudioStream* stream = SDL_NewAudioStream(wave.format, wave.channels, SdlSoundSystem::OutputRate,
                                                 AUDIO_S16SYS, SdlSoundSystem::OutputChannels,
                                                 SdlSoundSystem::OutputRate);
    if (!stream) return "its sound format cannot be converted for playing (" + sdlError() + ")";
    std::vector<std::int16_t> in(std::size_t(frames) * SdlSoundSystem::OutputChannels);
    std::string problem;
    if (frames && SDL_AudioStreamPut(stream, samples, int(frames * frameSize)) != 0) problem = sdlError();
    else if (SDL_AudioStreamFlush(stream) != 0) problem = sdlError();
    else if (!in.empty()) {
        const int got = SDL_AudioStreamGet(stream, in.data(), int(in.size() * sizeof(std::int16_t)));
        if (got < 0) problem = sdlError();
        else in.resize(std::size_t(got) / sizeof(std::int16_t) / SdlSoundSystem::OutputChannels *
                       SdlSoundSystem::OutputChannels);
    }
    SDL_FreeAudioStream(stream);
    if (!problem.empty()) return "its samples cannot be converted for playing (" + problem + ")";

    constexpr std::uint64_t to = SdlSoundSystem::OutputRate;
    constexpr std::size_t ch = SdlSoundSystem::OutputChannels;
    const std::uint64_t n = in.size() / ch;
    const std::uint64_t outFrames = rate == to ? n : (n * to + rate - 1) / rate;
    std::vector<std::int16_t> resampled(std::size_t(outFrames) * ch);
    for (std::uint64_t i = 0; i < outFrames; ++i) {
        const std::uint64_t pos = i * rate;  // in input frames, times `to`
        const std::uint64_t k = pos / to, next = std::min(k + 1, n - 1);
        const std::int64_t frac = std::int64_t(pos % to);
        for (std::size_t c = 0; c < ch; ++c) {
            const std::int64_t a = in[k * ch + c], b = in[next * ch + c];
            resampled[i * ch + c] = std::int16_t(a + (b - a) * frac / std::int64_t(to));
        }
    }
    out.resize(resampled.size() * sizeof(std::int16_t));
    if (!out.empty()) std::memcpy(out.data(), resampled.data(), out.size());
    return {};
}

}  // namespace

struct SdlSoundSystem::Start {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool audio = false;
    std::string audioProblem;
    std::uint32_t output = 0;
    std::string outputProblem;
};

void SdlSoundSystem::prepare() {
    if (start_ || audioTried_) return;
    start_ = std::make_shared<Start>();
    // Detached: a start held up by the desktop must not hold up the end either.
    std::thread([start = start_] {
        bool audio = false;
        std::uint32_t output = 0;
        std::string audioProblem, outputProblem;
        SDL_ClearError();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audioProblem = sdlError();
        } else {
            audio = true;
            const SDL_AudioSpec want = outputSpec();
            SDL_ClearError();
            // No changes allowed: SDL converts to whatever the hardware wants.
            output = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (!output) outputProblem = sdlError();
        }
        // SDL frees its per-thread error text only for threads it made itself.
        SDL_TLSCleanup();
        std::lock_guard lock(start->mutex);
        start->audio = audio;
        start->audioProblem = std::move(audioProblem);
        start->output = output;
        start->outputProblem = std::move(outputProblem);
        start->finished = true;
        start->done.notify_all();
    }).detach();
}

bool SdlSoundSystem::startDone(std::chrono::steady_clock::time_point deadline) {
    if (!start_ || startTaken_) return true;
    std::unique_lock lock(start_->mutex);
    if (!start_->done.wait_until(lock, deadline, [this] { return start_->finished; })) return false;
    audioTried_ = true;
    audioStarted_ = start_->audio;
    audioProblem_ = start_->audioProblem;
    output_ = start_->output;
    outputProblem_ = start_->outputProblem;
    startTaken_ = true;
    return true;
}

SdlSoundSystem::~SdlSoundSystem() {
    while (!devices_.empty()) close(devices_.begin()->first);
    // A start still inside SDL keeps SDL: the end of the process takes both.
    if (!startDone(std::chrono::steady_clock::now() + std::chrono::milliseconds(100))) return;
    if (output_) SDL_CloseAudioDevice(output_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A failed start leaves SDL's own bookkeeping behind too. Quit SDL
    // altogether only when nothing else in the process still uses it.
    if (audioTried_ && SDL_WasInit(0) == 0) SDL_Quit();
}

bool SdlSoundSystem::startAudio(std::string& problem) {
    if (start_) {
        // Prepared: the start thread's answer, or none yet.
        if (startDone(std::chrono::steady_clock::now()) && !audioStarted_) {
            problem = audioProblem_;
            return false;
        }
        return true;
    }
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

bool SdlSoundSystem::startOutput(std::string& problem) {
    if (start_) {
        // Still starting after the wait: this sound opens without an output and stays silent.
        if (!startDone(std::chrono::steady_clock::now() + OutputWait)) return true;
        if (!output_) problem = audioStarted_ ? outputProblem_ : audioProblem_;
        return output_ != 0;
    }
    if (output_) return true;
    const SDL_AudioSpec want = outputSpec();
    SDL_ClearError();
    // No changes allowed: SDL converts to whatever the hardware wants.
    output_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!output_) problem = sdlError();
    return output_ != 0;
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
    Recording rec;
    std::string problem = convertToOutput(wave, samples, size, rec.samples);
    SDL_FreeWAV(samples);
    if (!problem.empty()) return fail(SdlNotWave, problem);
    if (!startOutput(problem)) return fail(SdlNoAudio, "no sound device (" + problem + ")");

    const DeviceId device = ++lastDevice_;
    devices_[device] = std::move(rec);
    return Opened{device, SoundOk, {}};
}

// Silenced at once; the output itself stays open for the next sound.
void SdlSoundSystem::silence() {
    if (output_) {
        SDL_PauseAudioDevice(output_, 1);
        SDL_ClearQueuedAudio(output_);
    }
    if (Recording* rec = find(playing_)) rec->queued = false;
    playing_ = NoDevice;
}

SoundCode SdlSoundSystem::close(DeviceId device) {
    if (!find(device)) return SdlUnknownDevice;
    if (playing_ == device) silence();
    devices_.erase(device);
    return SoundOk;
}

std::uint64_t SdlSoundSystem::length(DeviceId device) {
    const Recording* rec = find(device);
    return rec ? rec->size() : 0;
}

std::uint64_t SdlSoundSystem::position(DeviceId device) {
    const Recording* rec = find(device);
    if (!rec) return 0;
    if (!rec->queued) return rec->position;
    // The queue holds what is still to be played, up to the end.
    const std::uint32_t pending = SDL_GetQueuedAudioSize(output_);
    return pending < rec->size() ? rec->size() - pending : 0;
}

SoundCode SdlSoundSystem::seek(DeviceId device, std::uint64_t to) {
    Recording* rec = find(device);
    if (!rec) return SdlUnknownDevice;
    if (to > rec->size()) return SdlBadPosition;
    if (playing_ == device) silence();
    rec->position = std::uint32_t(to - to % OutputFrameSize);
    rec->queued = false;
    return SoundOk;
}

SoundCode SdlSoundSystem::play(DeviceId device) {
    Recording* rec = find(device);
    if (!rec) return SdlUnknownDevice;
    if (!output_ && !(startDone(std::chrono::steady_clock::now()) && output_)) return SdlNoAudio;
    const auto from = std::uint32_t(position(device));
    silence();
    rec->position = from;
    if (from < rec->size() && SDL_QueueAudio(output_, rec->samples.data() + from, rec->size() - from) != 0)
        return SdlQueueFailed;
    rec->queued = true;
    playing_ = device;
    SDL_PauseAudioDevice(output_, 0);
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
