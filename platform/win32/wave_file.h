// What the wave channel needs to know of a sound file before it plays it, and the sound of our
// own that stands in for one it cannot play.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/default_beep.h"

namespace vantrel::win32 {

// The default sound: two short beeps of this pitch.
constexpr int kBeepTotalMs = 2 * kBeepMs + kBeepGapMs;

// The default sound as a complete mono 16-bit wave file in memory.
std::vector<uint8_t> BeepWave();

// How long one pass of a RIFF wave file lasts, from its format and data chunks. head is the
// start of the file (the data chunk's header must lie in it), fileBytes the whole file's size,
// which bounds a data chunk that claims more than the file holds. Empty when it is no wave
// file the player can take: another kind of file, a chunk missing, no bytes per second.
std::optional<int32_t> WaveDurationMs(std::string_view head, uint64_t fileBytes);

// The whole wave file as the player may read it from memory, which trusts the lengths it finds:
// a data chunk that claims more than the file holds is cut to what is there, and the RIFF
// length is made to match the bytes. Empty when it is no wave file the player can take, or
// its data chunk holds no sound.
std::optional<std::vector<uint8_t>> PlayableWave(std::string_view file);

}  // namespace vantrel::win32
