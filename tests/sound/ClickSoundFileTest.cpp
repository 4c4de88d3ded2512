// The shipped "1.wav" as rendered by kestu-wavgen: a short, quiet-enough,
// clean click, and the same bytes on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that can't be opened yields an empty string, which the size check in the first test turns
// into a failure.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Reads a little-endian number by going from the highest byte down: 44 AC 00 00 gives 0xAC44, or
// 44100. The unsigned cast keeps bytes above 0x7F from sign-extending into the result. The caller
// must know that the bytes exist, since b[] doesn't check.
std::uint32_t field(const std::string& b, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

TEST(ClickSoundFile, IsAShortCleanMonoClick) {
    const std::string b = readAll(KESTU_CLICK_WAV);
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(field(b, 4, 4), b.size() - 8);
    EXPECT_EQ(field(b, 20, 2), 1u);  // PCM
    EXPECT_EQ(field(b, 22, 2), 1u);  // mono
    EXPECT_EQ(field(b, 24, 4), 44100u);
    EXPECT_EQ(field(b, 34, 2), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    // Fatal, because the code below takes everything after the 44-byte header for samples.
    ASSERT_EQ(field(b, 40, 4), b.size() - 44);

    const std::size_t n = (b.size() - 44) / 2;
    const double ms = 1000.0 * double(n) / 44100;
    EXPECT_GE(ms, 40);
    EXPECT_LE(ms, 80);

    double peak = 0, sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The cast brings the sign back, so 0xFFFF is -1 rather than 65535, and s lies in [-1, 1).
        const double s = std::int16_t(field(b, 44 + 2 * i, 2)) / 32768.0;
        peak = std::max(peak, std::abs(s));
        sum += s;
    }
    // -3 dB is a peak of about 0.71 of full scale, -20 dB a peak of 0.1.
    EXPECT_LT(20 * std::log10(peak), -3.0) << "too close to full scale";
    EXPECT_GT(20 * std::log10(peak), -20.0) << "hardly audible";
    EXPECT_LT(std::abs(sum / double(n)), 0.002) << "DC offset";
    // Faded at both ends, so the click itself starts and stops without a pop.
    EXPECT_LT(std::abs(std::int16_t(field(b, 44, 2))), 200);
    EXPECT_LT(std::abs(std::int16_t(field(b, b.size() - 2, 2))), 200);
}

TEST(ClickSoundFile, RenderingIsDeterministic) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const fs::path out = fs::temp_directory_path() / ("kestu-click-" + std::to_string(::getpid()) + ".wav");
    const std::string cmd = std::string("\"") + KESTU_WAVGEN + "\" \"" + KESTU_CLICK_RECIPE + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(readAll(out), readAll(KESTU_CLICK_WAV));
    fs::remove(out);
}

}  // namespace
