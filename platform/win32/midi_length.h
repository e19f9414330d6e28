// How long a standard MIDI file plays, read from its own events and tempo changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel::win32 {

// The playing time of a standard MIDI file (or one wrapped in a RIFF "RMID" file): the latest
// end of its tracks, in milliseconds, through every tempo change; a track cut short counts up
// to its last whole event. Empty when the bytes are no MIDI file.
std::optional<int64_t> MidiDurationMs(std::string_view bytes);

}  // namespace vantrel::win32
