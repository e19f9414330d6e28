// Sound of the real layer, on SDL2_mixer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/default_beep.h"
#include "platform/services.h"

namespace vantrel {

// One wave channel in which a new wave sound replaces the one that plays (a loop included),
// and a small interpreter of the media-control strings that plays MIDI files once. The wave
// channel takes every format the mixer decodes: WAV, MP3, OGG Vorbis, Opus, FLAC (and MIDI).
// A sound that cannot be played (a missing, empty or undecodable file, a MIDI file without a
// sound font, a play call that fails) is answered by a short beep of our own, looped when the
// sound was to loop, and by one line on standard error that names the file and the reason.
// Nothing is ever handed to a shell. Opens the sound device on first use and closes it when
// destroyed; without a device nothing fails: the bell given rings instead, and one line says
// why. Uses SDL's audio only (no video, no signal handlers), so there is one instance per
// process.
class SdlSound : public Sound {
 public:
  // bell: what sounds when there is no device to play on (the toolkit's beep); may be empty.
  // soundFonts: the General MIDI sound fonts to look for, best first.
  explicit SdlSound(std::function<void()> bell = {},
                    std::vector<std::string> soundFonts = DefaultSoundFonts());
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void PlayWave(const std::string& path, bool loop) override;
  void Stop() override;
  void SendMediaCommand(const std::string& command) override;
  int32_t WaveDurationMs(const std::string& path) override;
  bool MusicPlaying() const override;
  std::vector<std::string> DecodedEndings() const override;

  // The sound fonts of the usual Debian packages: fluid-soundfont-gm, timgm6mb-soundfont, and
  // whichever of them the system chose as its default.
  static std::vector<std::string> DefaultSoundFonts();

  // What is asked of the device: frames per second, 16-bit samples, two channels.
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  // The default sound: two short beeps of this pitch.
  static constexpr int kBeepHz = vantrel::kBeepHz;
  static constexpr int kBeepMs = vantrel::kBeepMs;
  static constexpr int kBeepGapMs = vantrel::kBeepGapMs;

 private:
  class Device;
  // The device, opened on first use; nullptr before that and when it could not be opened.
  Device* Open();
  // A sound asked for while no device could be opened: the line that says so, and the bell.
  void NoDevice(const std::string& path);

  std::function<void()> bell_;
  std::vector<std::string> soundFonts_;
  std::unique_ptr<Device> device_;
  std::string deviceError_;
  bool tried_ = false;
};

}  // namespace vantrel
