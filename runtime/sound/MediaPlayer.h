// The main menu's click sound: MediaPlayer1 and the sound system it drives.
// No toolkit and no audio library here; the SDL2 layer implements SoundSystem
// and tests use a fake that records the calls.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestu {

using DeviceId = std::uint32_t;
inline constexpr DeviceId NoDevice = 0;

// Result of a sound-system command: 0 is success, anything else an error.
using SoundCode = int;
inline constexpr SoundCode SoundOk = 0;

class SoundSystem {
public:
    struct Opened {
        DeviceId device = NoDevice;  // valid only when code == SoundOk
        SoundCode code = SoundOk;
        std::string description;     // the system's text for code; may be empty
    };

    virtual ~SoundSystem() = default;

    // Starts the sound system ahead of the first open, without waiting for it.
    virtual void prepare() {}

    // Stops the device's sound and releases it; waits until done. May refuse.
    virtual SoundCode close(DeviceId device) = 0;
    // Opens a file by name, the format chosen from the file; waits until done.
    virtual Opened open(const std::string& fileName) = 0;
    // Length of the recording and the current position, in the system's units.
    virtual std::uint64_t length(DeviceId device) = 0;
    virtual std::uint64_t position(DeviceId device) = 0;
    virtual SoundCode seek(DeviceId device, std::uint64_t position) = 0;
    // Plays from the current position to the end and returns at once.
    virtual SoundCode play(DeviceId device) = 0;
};

// A failed open. The message is the sound system's description of the error,
// or "Unknown error code" when it has none.
class SoundError : public std::runtime_error {
public:
    SoundError(SoundCode code, const std::string& description);
    SoundCode code() const { return code_; }

private:
    SoundCode code_;
};

class MediaPlayer {
public:
    // The sound system must outlive the player.
    explicit MediaPlayer(SoundSystem& sound);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Close, close again, FileName = "1.wav", open, play. Throws SoundError
    // when the open fails; a failed play is only kept as lastError().
    void PlayClickSound();
    // Releases the device at the end of the program.
    void Close();

    const std::string& fileName() const { return fileName_; }
    DeviceId device() const { return device_; }
    bool isOpen() const { return device_ != NoDevice; }
    SoundCode lastError() const { return lastError_; }

private:
    void closeDevice();
    void open();
    void play();

    SoundSystem& sound_;
    std::string fileName_;
    DeviceId device_ = NoDevice;
    SoundCode lastError_ = SoundOk;
    // Devices whose every close was refused before a new open; closed again
    // later so that none is lost while still held by the sound system.
    std::vector<DeviceId> refused_;
};

}  // namespace kestu
