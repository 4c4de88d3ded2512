// A sound system that plays nothing and writes down every call, so tests can
// compare the exact order of the player's commands.
#pragma once

#include "runtime/sound/MediaPlayer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kestu::test {

class FakeSoundSystem final : public SoundSystem {
public:
    // What the next calls answer.
    int refuseCloses = 0;  // how many of the next closes are refused
    SoundCode openCode = SoundOk;
    std::string openDescription;
    std::uint64_t recordingLength = 2646;
    SoundCode playCode = SoundOk;

    std::vector<std::string> calls;
    std::set<DeviceId> held;  // opened and not yet closed

    SoundCode close(DeviceId d) override {
        if (refuseCloses > 0) {
            --refuseCloses;
            calls.push_back("close " + std::to_string(d) + ": refused");
            return 289;
        }
        calls.push_back("close " + std::to_string(d));
        return held.erase(d) ? SoundOk : 263;
    }
    Opened open(const std::string& fileName) override {
        if (openCode != SoundOk) {
            calls.push_back("open " + fileName + ": error " + std::to_string(openCode));
            return {NoDevice, openCode, openDescription};
        }
        const DeviceId d = next_++;
        held.insert(d);
        positions_[d] = 0;
        calls.push_back("open " + fileName + " -> " + std::to_string(d));
        return {d, SoundOk, {}};
    }
    std::uint64_t length(DeviceId d) override {
        calls.push_back("length " + std::to_string(d));
        return recordingLength;
    }
    std::uint64_t position(DeviceId d) override {
        calls.push_back("position " + std::to_string(d));
        return positions_[d];
    }
    SoundCode seek(DeviceId d, std::uint64_t to) override {
        calls.push_back("seek " + std::to_string(d) + " " + std::to_string(to));
        positions_[d] = to;
        return SoundOk;
    }
    SoundCode play(DeviceId d) override {
        calls.push_back("play " + std::to_string(d));
        return playCode;
    }

private:
    DeviceId next_ = 1;
    std::map<DeviceId, std::uint64_t> positions_;
};

}  // namespace kestu::test
