// Sound on Windows: the system's wave player and its media-control strings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/win32/sound_system.h"

namespace vantrel {

// One wave channel, in which a new sound replaces the one that plays (a loop included): a wave
// file is read and played from memory; an MP3, WMA or M4A file (and a MIDI file handed to the
// wave player) goes to the media player under an alias of its own, repeated for a loop. Any
// sound that cannot be played (a missing, empty or undecodable file, a media device that will
// not open, a play call that fails) is answered by two short beeps of our own, looped alike
// and held in memory for as long as this object lives, and by one line on the debug output
// that names the file and the reason. Of the media-control strings it understands
// "play <path>" (a MIDI file, opened under another alias, its path quoted, so a blank does not
// split it) and ignores the rest, as the other layers do. Whether the music still plays is
// asked of the system, but never longer than the MIDI file's own length says, since a system
// without a MIDI device may report "playing" for ever. Never hands anything to a shell.
class Win32Sound final : public Sound {
 public:
  // The milliseconds of a clock that runs on steadily; the system's tick count by default.
  using Milliseconds = std::function<uint64_t()>;

  Win32Sound();
  // The system's calls, with this clock.
  explicit Win32Sound(Milliseconds now);
  // These calls instead of the system's: a test's recording.
  explicit Win32Sound(std::unique_ptr<win32::SoundSystem> system);
  ~Win32Sound() override;
  Win32Sound(const Win32Sound&) = delete;
  Win32Sound& operator=(const Win32Sound&) = delete;

  void PlayWave(const std::string& path, bool loop) override;
  void Stop() override;
  void SendMediaCommand(const std::string& command) override;
  int32_t WaveDurationMs(const std::string& path) override;
  bool MusicPlaying() const override;
  std::vector<std::string> DecodedEndings() const override;

  // How long after it starts the music counts as over whatever the system says: its length
  // with a margin, or kUnknownMusicBoundMs when the file's length cannot be told.
  static int64_t MusicBoundMs(const std::string& path);
  static constexpr int64_t kMusicMarginMs = 2000;
  static constexpr int64_t kUnknownMusicBoundMs = 10 * 60 * 1000;
  // A wave file beyond this is not read into memory; it gives the beep.
  static constexpr size_t kMaxWaveBytes = size_t{256} << 20;

 private:
  // Plays the file on the wave channel; the reason it cannot, or nullopt when it plays.
  std::optional<std::string> StartWave(const std::string& path, bool loop);
  std::optional<std::string> StartMedia(const std::string& path, const wchar_t* type, bool loop);
  void StopChannel();
  void PlayBeep(const std::string& path, const std::string& why, bool loop);
  void PlayMusic(const std::string& path);
  void CloseMusic();

  std::unique_ptr<win32::SoundSystem> system_;
  const std::vector<uint8_t> beep_;
  const int32_t beepMs_;
  std::vector<uint8_t> wave_;  // what the wave player reads while it plays
  bool mediaOpen_ = false;     // the channel's sound is with the media player
  bool musicOpen_ = false;
  uint64_t musicStart_ = 0;
  int64_t musicBound_ = 0;
};

}  // namespace vantrel
