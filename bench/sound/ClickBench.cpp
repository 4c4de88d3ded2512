// Time a main-menu click spends in PlayClickSound with the real SDL2 layer
// (dummy driver unless one is set) and the generated "1.wav", against a bare
// open-and-close of a device on the same sound system.
#include "runtime/sound/SdlSoundSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
double deviceCycleSeconds = 0;  // the reference, measured first in the same run

double secondsPerIteration(Clock::time_point start, const benchmark::State& state) {
    return std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
}

void BM_DeviceOpenClose(benchmark::State& state) {
    kestu::SdlSoundSystem sound;
    sound.close(sound.open("1.wav").device);  // starts SDL's audio subsystem
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto opened = sound.open("1.wav");
        if (opened.code != kestu::SoundOk) state.SkipWithError(opened.description.c_str());
        sound.close(opened.device);
    }
    deviceCycleSeconds = secondsPerIteration(start, state);
}
// Wall time: the click waits for SDL's audio thread, which costs little CPU.
BENCHMARK(BM_DeviceOpenClose)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void BM_PlayClickSound(benchmark::State& state) {
    kestu::SdlSoundSystem sound;
    kestu::MediaPlayer player(sound);
    player.PlayClickSound();
    const auto start = Clock::now();
    for (auto _ : state) player.PlayClickSound();
    if (deviceCycleSeconds > 0)
        state.counters["vs_device_cycle"] = secondsPerIteration(start, state) / deviceCycleSeconds;
}
BENCHMARK(BM_PlayClickSound)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Play the generated click from a scratch working directory, as the programs find it.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestu-bench-sound-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(KESTU_CLICK_WAV, dir / "1.wav", fs::copy_options::overwrite_existing);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fs::current_path(previous);
    fs::remove_all(dir);
    return 0;
}
