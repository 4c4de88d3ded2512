#include "runtime/sound/MediaPlayer.h"

#include <algorithm>
#include <utility>

namespace kestu {

SoundError::SoundError(SoundCode code, const std::string& description)
    : std::runtime_error(description.empty() ? "Unknown error code" : description), code_(code) {}

MediaPlayer::MediaPlayer(SoundSystem& sound) : sound_(sound) {}

MediaPlayer::~MediaPlayer() { Close(); }

void MediaPlayer::PlayClickSound() {
    closeDevice();        // stops a sound still playing
    closeDevice();        // a refused close gets a second chance, silently
    fileName_ = "1.wav";
    open();               // throws SoundError
    play();
}

void MediaPlayer::Close() { closeDevice(); }

void MediaPlayer::closeDevice() {
    if (device_ != NoDevice) {
        lastError_ = sound_.close(device_);
        if (lastError_ == SoundOk) device_ = NoDevice;
    }
    std::erase_if(refused_, [this](DeviceId d) { return sound_.close(d) == SoundOk; });
}

void MediaPlayer::open() {
    if (device_ != NoDevice) {
        closeDevice();
        // Still refused: keep it for a later close rather than lose it.
        if (device_ != NoDevice) refused_.push_back(std::exchange(device_, NoDevice));
    }
    SoundSystem::Opened opened = sound_.open(fileName_);
    lastError_ = opened.code;
    if (opened.code != SoundOk || opened.device == NoDevice) throw SoundError(opened.code, opened.description);
    device_ = opened.device;
}

void MediaPlayer::play() {
    // Only an empty recording is at its end right after the open.
    if (sound_.position(device_) == sound_.length(device_)) lastError_ = sound_.seek(device_, 0);
    lastError_ = sound_.play(device_);
}

}  // namespace kestu
