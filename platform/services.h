// Small services: sound, starting programs, the clock and the random generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

// One wave channel: a new wave sound replaces the one that plays, a looping one included.
class Sound {
 public:
  virtual ~Sound() = default;
  virtual void PlayWave(const std::string& path, bool loop) = 0;
  // Silences the wave channel, a loop included, and the music the media commands started;
  // nothing happens when nothing plays.
  virtual void Stop() = 0;
  // A media-control command string ("open type midiaudio", "PLAY path"); results are ignored.
  virtual void SendMediaCommand(const std::string& command) = 0;
  // How long one pass of what PlayWave(path) plays lasts, the default sound that stands in
  // for an unreadable file included; 0 when nothing would be heard.
  virtual int32_t WaveDurationMs(const std::string& path) = 0;
  // Whether a MIDI sound started through the media commands is still playing.
  virtual bool MusicPlaying() const = 0;
  // The endings, lower case with their dot, that PlayWave decodes besides ".wav", in the order
  // a file dialog lists them (".mp3", ".ogg"). A file of such an ending is treated as a wave:
  // it loops when asked and is stopped as a wave is.
  virtual std::vector<std::string> DecodedEndings() const { return {}; }
};

// Hands programs and addresses to the system; never waits for them.
class Shell {
 public:
  virtual ~Shell() = default;
  // Starts the program by its full path, without arguments and without a shell; no wait.
  virtual bool StartProgram(const std::string& path) = 0;
  // Opens an address with the desktop's default handler.
  virtual void OpenAddress(const std::string& address) = 0;
};

struct TimeOfDay {
  int32_t hours = 0;  // 0 to 23
  int32_t minutes = 0;
  int32_t seconds = 0;
  double sinceMidnight = 0;  // seconds, fractions included
};

// The local time of day; dates are never needed.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() const = 0;
};

// Uniform numbers from a generator that the caller seeds.
class Random {
 public:
  virtual ~Random() = default;
  virtual void Seed(double seed) = 0;
  // Uniform in [0, 1).
  virtual double Next() = 0;
};

}  // namespace vantrel
