// Structural check of a RIFF/WAVE file held in memory, done before SDL sees
// it: SDL's loader quietly accepts chunk sizes that run past the end of the
// file, and a sound file that lies about its size should not be played.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kestu {

// What is wrong with the file's chunk structure, or empty when it is sound.
std::string waveProblem(std::span<const std::uint8_t> file);

}  // namespace kestu
