/*
 * Walks the chunk list of a wave file held in memory and returns the first structural fault as a
 * sentence, or an empty string if it meets none. The twelve header bytes are checked first, then
 * each chunk's claimed size is compared with the bytes left before the walk steps over it. What
 * the format and sample chunks contain is not looked at.
 */
#include "runtime/sound/WaveCheck.h"

#include <cstddef>

namespace kestu {
namespace {

// Built by shifts, so neither the host's byte order nor the alignment of p matters. Four bytes
// must be readable.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
bool is(const std::uint8_t* p, const char (&id)[5]) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}
std::string printable(const std::uint8_t* id) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += id[i] >= 0x20 && id[i] < 0x7f ? char(id[i]) : '?';
    return s;
}

}  // namespace

std::string waveProblem(std::span<const std::uint8_t> file) {
    const std::uint8_t* p = file.data();
    const std::size_t size = file.size();
    if (size == 0) return "the file is empty";
    if (size < 4 || !is(p, "RIFF")) return "not a wave file (no RIFF header)";
    if (size < 12) return "the wave header is truncated";
    if (!is(p + 8, "WAVE")) return "not a wave file (the RIFF form is not WAVE)";

    // Some streaming writers leave the RIFF size at zero; then the file decides.
    const std::uint32_t riffSize = le32(p + 4);
    // Widened to 64 bits: a claim close to 4 GiB plus 8 would wrap in 32 bits and pass.
    if (std::uint64_t(riffSize) + 8 > size) {
        return "the file is truncated (its RIFF chunk claims " + std::to_string(riffSize) +
               " bytes, the file holds " + std::to_string(size - 8) + ")";
    }
    const std::size_t end = riffSize == 0 ? size : std::size_t(riffSize) + 8;

    bool haveFormat = false, haveData = false;
    for (std::size_t pos = 12; pos < end;) {
        if (end - pos < 8) {
            if (haveData) break;  // a stray tail after the samples is harmless
            return "the wave header is truncated";
        }
        const std::uint8_t* chunk = p + pos;
        const std::uint32_t chunkSize = le32(chunk + 4);
        if (chunkSize > end - pos - 8) {
            return "the '" + printable(chunk) + "' chunk claims " + std::to_string(chunkSize) +
                   " bytes, more than the file holds";
        }
        if (is(chunk, "fmt ")) {
            if (chunkSize < 16) return "the format chunk is too short";
            haveFormat = true;
        } else if (is(chunk, "data")) {
            haveData = true;
        }
        // A chunk of 5 bytes moves pos by 8 + 5 + 1 = 14. The pad may put pos one past end, which
        // the loop condition catches before end - pos is taken.
        pos += 8 + std::size_t(chunkSize) + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return "not a wave file (no format chunk)";
    if (!haveData) return "not a wave file (no data chunk)";
    return {};
}

}  // namespace kestu
