// Sound on Windows: the system's wave player and its media-control strings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace vantrel {

// One wave channel on PlaySoundW, in which a new wave replaces the one that plays (a loop
// included); a file it cannot play is answered by two short beeps of our own, held in memory
// for as long as this object lives. Of the media-control strings it understands "play <path>"
// (the file is opened under an alias of its own, its path quoted, so a blank does not split
// it) and ignores the rest, as the other layers do. Whether the music still plays is asked of
// the system, but never longer than the MIDI file's own length says, since a system without a
// MIDI device may report "playing" for ever. Never hands anything to a shell.
class Win32Sound final : public Sound {
 public:
  // The milliseconds of a clock that runs on steadily; the system's tick count by default.
  using Milliseconds = std::function<uint64_t()>;

  Win32Sound();
  explicit Win32Sound(Milliseconds now);
  ~Win32Sound() override;
  Win32Sound(const Win32Sound&) = delete;
  Win32Sound& operator=(const Win32Sound&) = delete;

  void PlayWave(const std::string& path, bool loop) override;
  void Stop() override;
  void SendMediaCommand(const std::string& command) override;
  int32_t WaveDurationMs(const std::string& path) override;
  bool MusicPlaying() const override;

  // How long after it starts the music counts as over whatever the system says: its length
  // with a margin, or kUnknownMusicBoundMs when the file's length cannot be told.
  static int64_t MusicBoundMs(const std::string& path);
  static constexpr int64_t kMusicMarginMs = 2000;
  static constexpr int64_t kUnknownMusicBoundMs = 10 * 60 * 1000;

 private:
  void PlayMusic(const std::string& path);
  void CloseMusic();

  Milliseconds now_;
  const std::vector<uint8_t> beep_;
  const int32_t beepMs_;
  bool musicOpen_ = false;
  uint64_t musicStart_ = 0;
  int64_t musicBound_ = 0;
};

}  // namespace vantrel
