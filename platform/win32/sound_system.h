// The few calls of the system's sound that the Windows sound layer makes, behind one seam, so
// that what it asks for (the media-control strings, a wave from memory) can be recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace vantrel::win32 {

// The system's wave player, its media-control strings, its debug output and its clock. Knows
// nothing of files or of what is played; Win32Sound decides that.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  // Starts a complete wave file held in memory, at once and repeating when asked; bytes must
  // stay valid until StopWave or the next PlayWave. False when the player refuses.
  virtual bool PlayWave(const uint8_t* bytes, size_t size, bool loop) = 0;
  virtual void StopWave() = 0;
  // The system's simple beep, for when no wave can be played at all.
  virtual void Bell() = 0;
  // A media-control command string; 0 when it succeeded, else the system's error number. The
  // answer goes to reply when one is asked for.
  virtual uint32_t Media(const std::wstring& command, std::wstring* reply = nullptr) = 0;
  // One line for the debugger's output, without its line break.
  virtual void Report(const std::string& line) = 0;
  // Milliseconds of a clock that runs on steadily.
  virtual uint64_t Now() = 0;
};

// The real calls: PlaySoundW with SND_MEMORY, mciSendStringW, OutputDebugStringW and the tick
// count (or the clock given).
class WinmmSoundSystem final : public SoundSystem {
 public:
  WinmmSoundSystem() = default;
  explicit WinmmSoundSystem(std::function<uint64_t()> now) : now_(std::move(now)) {}

  bool PlayWave(const uint8_t* bytes, size_t size, bool loop) override;
  void StopWave() override;
  void Bell() override;
  uint32_t Media(const std::wstring& command, std::wstring* reply) override;
  void Report(const std::string& line) override;
  uint64_t Now() override;

 private:
  std::function<uint64_t()> now_;
};

}  // namespace vantrel::win32
