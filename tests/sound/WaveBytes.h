// Small wave files for tests: 16-bit mono PCM at 44.1 kHz with a standard
// 44-byte header, and a way to make its fields lie.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace kestu::test {

using namespace std::string_literals;

// Field offsets of the 44-byte header, for withField.
enum WaveField : std::size_t { RiffSize = 4, FormatSize = 16, Channels = 22, DataSize = 40 };

inline std::string withField(std::string bytes, std::size_t offset, std::uint32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) bytes[offset + std::size_t(i)] = char(value >> (8 * i) & 0xff);
    return bytes;
}

// A quiet 440 Hz tone of the given number of frames.
inline std::string waveBytes(std::size_t frames) {
    std::string b = "RIFF\0\0\0\0WAVEfmt "s;
    b += withField(std::string(20, '\0'), 0, 16);  // chunk size, then 16 bytes of format
    b += "data\0\0\0\0"s;
    b = withField(b, 20, 1, 2);        // PCM
    b = withField(b, 22, 1, 2);        // mono
    b = withField(b, 24, 44100);       // frames per second
    b = withField(b, 28, 88200);       // bytes per second
    b = withField(b, 32, 2, 2);        // bytes per frame
    b = withField(b, 34, 16, 2);       // bits per sample
    for (std::size_t i = 0; i < frames; ++i) {
        const auto s = std::int16_t(std::lround(2000 * std::sin(2 * 3.14159265358979 * 440 * double(i) / 44100)));
        b += char(std::uint16_t(s) & 0xff);
        b += char(std::uint16_t(s) >> 8);
    }
    b = withField(b, RiffSize, std::uint32_t(b.size() - 8));
    return withField(b, DataSize, std::uint32_t(frames * 2));
}

}  // namespace kestu::test
