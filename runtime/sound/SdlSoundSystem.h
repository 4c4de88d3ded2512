// The sound system on SDL2's audio subsystem. A device is one recording,
// converted on open to one fixed output format and played on a single SDL
// output fed through SDL's queue; positions and lengths are in bytes of the
// converted samples. The output is opened once and kept: closing an SDL
// output waits for its audio thread, and an output opened at a file's own
// rate (a 1 Hz file) would make that wait, and every buffer, last minutes.
#pragma once

#include "runtime/sound/MediaPlayer.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestu {

// Error codes of this sound system.
enum SdlSoundCode : SoundCode {
    SdlFileUnreadable = 1,  // missing, a directory, unreadable
    SdlNotWave,             // not a wave file, or one SDL cannot decode or convert
    SdlNoAudio,             // no audio driver or device
    SdlUnknownDevice,       // a command for a device this system did not open
    SdlQueueFailed,         // SDL would not take the samples
    SdlBadPosition,         // a seek past the end
};

class SdlSoundSystem final : public SoundSystem {
public:
    SdlSoundSystem() = default;
    ~SdlSoundSystem() override;
    SdlSoundSystem(const SdlSoundSystem&) = delete;
    SdlSoundSystem& operator=(const SdlSoundSystem&) = delete;

    // Starts SDL's audio and opens the output on a thread of its own: either
    // may wait on the desktop's sound server or bus. An open then waits for
    // it a short while at most, and a sound opened before the output is up
    // stays silent.
    void prepare() override;
    SoundCode close(DeviceId device) override;
    Opened open(const std::string& fileName) override;
    std::uint64_t length(DeviceId device) override;
    std::uint64_t position(DeviceId device) override;
    SoundCode seek(DeviceId device, std::uint64_t position) override;
    SoundCode play(DeviceId device) override;

    std::size_t openDevices() const { return devices_.size(); }

    // Every recording is converted to this before it is played.
    static constexpr int OutputRate = 44100;
    static constexpr std::uint8_t OutputChannels = 1;

private:
    struct Recording {
        std::vector<std::uint8_t> samples;  // in the output format
        std::uint32_t position = 0;  // where play starts when nothing is queued
        bool queued = false;         // samples from `position` on were handed to SDL
        std::uint32_t size() const { return std::uint32_t(samples.size()); }
    };
    Recording* find(DeviceId device);
    bool startAudio(std::string& problem);
    bool startOutput(std::string& problem);
    void silence();
    struct Start;
    // Takes over what the start thread has done, once it is done; waits until
    // the deadline at most. False while it is still at work.
    bool startDone(std::chrono::steady_clock::time_point deadline);

    std::map<DeviceId, Recording> devices_;
    DeviceId lastDevice_ = NoDevice;
    std::uint32_t output_ = 0;  // SDL_AudioDeviceID; 0 until the first open
    DeviceId playing_ = NoDevice;  // whose samples the output's queue holds
    bool audioTried_ = false;
    bool audioStarted_ = false;
    std::shared_ptr<Start> start_;  // the start thread's results, while prepared
    bool startTaken_ = false;       // its results are this system's own now
    std::string audioProblem_, outputProblem_;
};

std::unique_ptr<SoundSystem> makeSdlSoundSystem();

// Where a sound file is opened from: the working directory first, then the
// folder of the running program. A name not found in either comes back as it
// is, so that the open fails with the system's own message.
std::string resolveSoundFile(const std::string& name);

}  // namespace kestu
