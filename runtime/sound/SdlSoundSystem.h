// The sound system on SDL2's audio subsystem. A device is one recording
// played on an SDL audio output opened with the wave's own format and fed
// through SDL's queue; positions and lengths are in bytes of the samples.
// Closing a device silences its output at once and keeps the output for the
// next open of the same format: closing an SDL output waits for its audio
// thread, which would hold up every click.
#pragma once

#include "runtime/sound/MediaPlayer.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace kestu {

// Error codes of this sound system.
enum SdlSoundCode : SoundCode {
    SdlFileUnreadable = 1,  // missing, a directory, unreadable
    SdlNotWave,             // not a wave file, or one SDL cannot decode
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

    SoundCode close(DeviceId device) override;
    Opened open(const std::string& fileName) override;
    std::uint64_t length(DeviceId device) override;
    std::uint64_t position(DeviceId device) override;
    SoundCode seek(DeviceId device, std::uint64_t position) override;
    SoundCode play(DeviceId device) override;

    std::size_t openDevices() const { return devices_.size(); }

private:
    struct Output {
        std::uint32_t id = 0;  // SDL_AudioDeviceID
        int freq = 0;
        std::uint16_t format = 0;
        std::uint8_t channels = 0;
    };
    struct Recording {
        Output output;
        std::uint8_t* samples = nullptr;  // owned, from SDL_LoadWAV
        std::uint32_t size = 0;
        std::uint32_t frameSize = 1;
        std::uint32_t position = 0;   // where play starts when nothing is queued
        bool queued = false;          // samples from `position` on were handed to SDL
    };
    Recording* find(DeviceId device);
    bool startAudio(std::string& problem);

    void release(const Output& output);

    std::map<DeviceId, Recording> devices_;
    DeviceId lastDevice_ = NoDevice;
    Output idle_;  // a silent output kept for reuse; id 0 when none
    bool audioTried_ = false;
    bool audioStarted_ = false;
};

std::unique_ptr<SoundSystem> makeSdlSoundSystem();

// Where a sound file is opened from: the working directory first, then the
// folder of the running program. A name not found in either comes back as it
// is, so that the open fails with the system's own message.
std::string resolveSoundFile(const std::string& name);

}  // namespace kestu
