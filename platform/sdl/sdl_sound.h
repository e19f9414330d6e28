// Sound of the real layer, on SDL2_mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/default_beep.h"
#include "platform/services.h"

namespace vantrel {

// One wave channel in which a new wave sound replaces the one that plays (a loop included),
// and a small interpreter of the media-control strings that plays MIDI files once. A wave file
// that cannot be read is answered by a short beep of our own. Nothing is ever handed to a
// shell. Opens the sound device on first use and closes it when destroyed; without a device
// everything stays silent and nothing fails. Uses SDL's audio only (no video, no signal
// handlers), so there is one instance per process.
class SdlSound : public Sound {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void PlayWave(const std::string& path, bool loop) override;
  void Stop() override;
  void SendMediaCommand(const std::string& command) override;
  int32_t WaveDurationMs(const std::string& path) override;
  bool MusicPlaying() const override;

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

  std::unique_ptr<Device> device_;
  bool tried_ = false;
};

}  // namespace vantrel
