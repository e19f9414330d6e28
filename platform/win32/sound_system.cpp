#include "platform/win32/sound_system.h"

// The Windows API comes first: the other system headers build on it.
#include "platform/win32/windows_api.h"

#include <mmsystem.h>

#include "platform/win32/utf16.h"

namespace vantrel::win32 {

namespace {

// Room for any answer the layer asks for: a mode word or a length in milliseconds.
constexpr UINT kReplyRoom = 128;

}  // namespace

// From memory, so that neither a path beyond MAX_PATH nor one outside the ANSI code page can
// stop the sound. SND_NODEFAULT: a wave that fails is answered by our own beep, which the
// caller plays; the system's sound would only hide the failure.
bool WinmmSoundSystem::PlayWave(const uint8_t* bytes, size_t, bool loop) {
  const DWORD flags = SND_MEMORY | SND_ASYNC | SND_NODEFAULT | (loop ? SND_LOOP : 0);
  return PlaySoundW(reinterpret_cast<LPCWSTR>(bytes), nullptr, flags) != FALSE;
}

void WinmmSoundSystem::StopWave() {
  PlaySoundW(nullptr, nullptr, 0);
}

void WinmmSoundSystem::Bell() {
  // 0xFFFFFFFF: the simple beep, which needs no wave device.
  MessageBeep(0xFFFFFFFF);
}

uint32_t WinmmSoundSystem::Media(const std::wstring& command, std::wstring* reply) {
  if (reply == nullptr) return mciSendStringW(command.c_str(), nullptr, 0, nullptr);
  wchar_t answer[kReplyRoom] = {};
  const MCIERROR error = mciSendStringW(command.c_str(), answer, kReplyRoom, nullptr);
  *reply = answer;
  return error;
}

void WinmmSoundSystem::Report(const std::string& line) {
  OutputDebugStringW((Widen(line) + L"\n").c_str());
}

uint64_t WinmmSoundSystem::Now() {
  return now_ ? now_() : GetTickCount64();
}

}  // namespace vantrel::win32
