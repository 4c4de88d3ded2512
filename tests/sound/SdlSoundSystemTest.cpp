// The click sound through the real SDL2 layer (SDL's dummy driver where the
// machine has no sound card), with "1.wav" in a scratch working directory.
#include "runtime/sound/SdlSoundSystem.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace kestu::test {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Runs each test in an empty working directory of its own.
class SoundInTempDir : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kestu-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    // Clicks and returns the SoundError's text, or "" when the click went through.
    std::string clickError(MediaPlayer& player) {
        try {
            player.PlayClickSound();
        } catch (const SoundError& e) {
            return e.what();
        }
        return {};
    }

    // Polls SDL's audio thread; the limit only guards against a hang.
    static bool waitFor(const std::function<bool()>& done) {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(2)))
            if (done()) return true;
        return false;
    }

    fs::path dir_, previous_;
    SdlSoundSystem sound_;
};

struct BadFile {
    const char* name;
    std::function<void()> make;  // lays "1.wav" (or nothing) in the working directory
    const char* says;            // part of the error text
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

std::string truncatedTo(std::size_t n) { return waveBytes(100).substr(0, n); }

const BadFile BadFiles[] = {
    {"Missing", [] {}, "No such file or directory"},
    {"Directory", [] { fs::create_directory("1.wav"); }, "directory"},
    {"NamedPipe", [] { ASSERT_EQ(mkfifo("1.wav", 0600), 0); }, "not a regular file"},
    {"EmptyFile", [] { writeFile("1.wav", ""); }, "empty"},
    {"Text", [] { writeFile("1.wav", "Dear Sir or Madam,\nthank you for your enquiry.\n"); }, "not a wave file"},
    {"OtherRiffForm", [] { writeFile("1.wav", "RIFF\x04\0\0\0AVI "s); }, "not a wave file"},
    {"HeaderCutInTheMagic", [] { writeFile("1.wav", truncatedTo(10)); }, "truncated"},
    {"HeaderCutInTheFormat", [] { writeFile("1.wav", truncatedTo(30)); }, "truncated"},
    {"RiffSizeBeyondTheFile", [] { writeFile("1.wav", withField(waveBytes(100), RiffSize, 100000)); }, "truncated"},
    {"DataSizeBeyondTheFile", [] { writeFile("1.wav", withField(waveBytes(100), DataSize, 100000)); }, "'data' chunk claims"},
    {"FormatSizeBeyondTheFile", [] { writeFile("1.wav", withField(waveBytes(100), FormatSize, 100000)); }, "'fmt ' chunk"},
    {"NoChannels", [] { writeFile("1.wav", withField(waveBytes(100), Channels, 0, 2)); }, "Cannot play \"1.wav\": "},
};

class BadSoundFile : public SoundInTempDir, public testing::WithParamInterface<BadFile> {};

TEST_P(BadSoundFile, OpenFailsWithReadableTextAndNothingOpen) {
    GetParam().make();
    MediaPlayer player(sound_);
    const std::string error = clickError(player);
    EXPECT_NE(error.find("1.wav"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(sound_.openDevices(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundFile, testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundInTempDir, GeneratedClickPlaysAndTheDeviceStaysOpenAfterItEnds) {
    fs::copy_file(KESTU_CLICK_WAV, "1.wav");
    MediaPlayer player(sound_);
    ASSERT_EQ(clickError(player), "");
    EXPECT_EQ(player.lastError(), SoundOk);
    const DeviceId device = player.device();
    EXPECT_EQ(sound_.length(device), fs::file_size("1.wav") - 44);

    EXPECT_TRUE(waitFor([&] { return sound_.position(device) == sound_.length(device); }));
    EXPECT_TRUE(player.isOpen());
    EXPECT_EQ(sound_.openDevices(), 1u);
}

// Readied in the background, as the programs do after their first paint: a
// broken file is still the click's error at once, and once the output is up
// the click plays; a click before that is silent, never an error.
TEST_F(SoundInTempDir, PreparedInTheBackgroundBrokenFilesFailAndTheClickPlays) {
    sound_.prepare();
    MediaPlayer player(sound_);
    EXPECT_NE(clickError(player).find("No such file or directory"), std::string::npos);
    writeFile("1.wav", "Dear Sir or Madam,\n");
    EXPECT_NE(clickError(player).find("not a wave file"), std::string::npos);

    fs::remove("1.wav");
    fs::copy_file(KESTU_CLICK_WAV, "1.wav");
    EXPECT_TRUE(waitFor([&] { return clickError(player).empty() && player.lastError() == SoundOk; }));
    const DeviceId device = player.device();
    EXPECT_TRUE(waitFor([&] { return sound_.position(device) == sound_.length(device); }));
    EXPECT_EQ(sound_.openDevices(), 1u);
}

TEST_F(SoundInTempDir, EmptyRecordingIsAcceptedAndPlaysNothing) {
    writeFile("1.wav", waveBytes(0));
    MediaPlayer player(sound_);
    ASSERT_EQ(clickError(player), "");
    EXPECT_EQ(player.lastError(), SoundOk);
    EXPECT_EQ(sound_.length(player.device()), 0u);
    EXPECT_EQ(sound_.position(player.device()), 0u);
}

TEST_F(SoundInTempDir, FileRemovedWhileRunningFailsTheNextClickAndClosesTheOldDevice) {
    writeFile("1.wav", waveBytes(4410));
    MediaPlayer player(sound_);
    ASSERT_EQ(clickError(player), "");
    fs::remove("1.wav");

    EXPECT_NE(clickError(player).find("No such file or directory"), std::string::npos);
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(sound_.openDevices(), 0u);
}

TEST_F(SoundInTempDir, SecondClickCutsTheFirstSoundAndStartsFromTheBeginning) {
    writeFile("1.wav", waveBytes(2 * 44100));  // long enough to be caught mid-way
    MediaPlayer player(sound_);
    ASSERT_EQ(clickError(player), "");
    const std::uint64_t quarter = sound_.length(player.device()) / 4;
    ASSERT_TRUE(waitFor([&] { return sound_.position(player.device()) >= quarter; }));

    ASSERT_EQ(clickError(player), "");
    EXPECT_LT(sound_.position(player.device()), quarter);
    EXPECT_EQ(sound_.openDevices(), 1u);
}

TEST_F(SoundInTempDir, PlayerDestroyedWhilePlayingClosesTheDevice) {
    writeFile("1.wav", waveBytes(10 * 44100));
    {
        MediaPlayer player(sound_);
        ASSERT_EQ(clickError(player), "");
        ASSERT_LT(sound_.position(player.device()), sound_.length(player.device()));
    }
    EXPECT_EQ(sound_.openDevices(), 0u);
}

TEST_F(SoundInTempDir, NoUsableAudioDriverFailsTheOpenUntilOneIsThere) {
    writeFile("1.wav", waveBytes(441));
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    {
        SdlSoundSystem sound;
        MediaPlayer player(sound);
        const std::string error = clickError(player);
        EXPECT_NE(error.find("no sound device"), std::string::npos) << error;
        EXPECT_NE(error.find("nosuchdriver"), std::string::npos) << error;
        EXPECT_FALSE(player.isOpen());

        // The audio subsystem is started on demand, so a later click may succeed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_EQ(clickError(player), "");
    }
    was ? setenv("SDL_AUDIODRIVER", previous.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
}

// Runs `work` and fails (ending the test program) if it has not finished in
// `limit`: a stalled sound output would otherwise hang the whole suite.
void finishesWithin(std::chrono::seconds limit, const std::function<void()>& work, const char* what) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(limit) == std::future_status::timeout) {
        ADD_FAILURE() << what << " did not finish within " << limit.count() << " s";
        std::fflush(nullptr);
        std::_Exit(1);
    }
    done.get();
}

std::string waveAtRate(std::size_t frames, std::uint32_t rate, std::uint16_t channels = 1) {
    std::string b = waveBytes(frames * channels);
    b = withField(b, 22, channels, 2);
    b = withField(b, 24, rate);
    b = withField(b, 28, rate * 2 * channels);
    return withField(b, 32, std::uint32_t(2 * channels), 2);
}

// Every recording plays on one output at one rate: a file at a few frames per
// second neither holds up the next click with another file nor the end.
TEST_F(SoundInTempDir, LowRateFilesStallNeitherTheNextClickNorTheEnd) {
    for (const std::uint32_t rate : {1u, 40u, 8000u}) {
        SCOPED_TRACE(rate);
        finishesWithin(std::chrono::seconds(10), [&] {
            SdlSoundSystem sound;
            MediaPlayer player(sound);
            writeFile("1.wav", waveAtRate(rate < 40 ? 3 : rate / 2, rate, rate == 8000 ? 2 : 1));
            ASSERT_EQ(clickError(player), "");
            writeFile("1.wav", waveBytes(441));
            ASSERT_EQ(clickError(player), "");
            writeFile("1.wav", waveAtRate(20, rate));
            ASSERT_EQ(clickError(player), "");
        }, "clicks and the end of the sound system");
    }
}

// The recording is converted to the output rate, so its length follows that rate.
TEST_F(SoundInTempDir, RecordingsAreConvertedToTheOutputRate) {
    writeFile("1.wav", waveAtRate(22050, 22050));  // one second
    MediaPlayer player(sound_);
    ASSERT_EQ(clickError(player), "");
    const std::uint64_t second = 2u * SdlSoundSystem::OutputRate * SdlSoundSystem::OutputChannels;
    EXPECT_NEAR(double(sound_.length(player.device())), double(second), double(second) / 100);
}

TEST_F(SoundInTempDir, SoundFileIsLookedUpInTheWorkingDirectoryThenBesideTheProgram) {
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string name = "kestu-lookup-" + std::to_string(getpid()) + ".wav";
    EXPECT_EQ(resolveSoundFile(name), name);  // in neither place: left to fail by name

    writeFile(exeDir / name, waveBytes(1));
    struct Cleanup {
        fs::path p;
        ~Cleanup() { fs::remove(p); }
    } cleanup{exeDir / name};
    EXPECT_EQ(resolveSoundFile(name), (exeDir / name).string());

    writeFile(name, waveBytes(1));
    EXPECT_EQ(resolveSoundFile(name), name);
}

}  // namespace
}  // namespace kestu::test
