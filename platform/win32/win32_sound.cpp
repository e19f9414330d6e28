#include "platform/win32/win32_sound.h"

// The Windows API comes first: the other system headers build on it.
#include "platform/win32/windows_api.h"

#include <mmsystem.h>

#include <string_view>
#include <utility>

#include "platform/win32/midi_length.h"
#include "platform/win32/sound_file_bytes.h"
#include "platform/win32/utf16.h"
#include "platform/win32/wave_file.h"

namespace vantrel {

namespace {

// The alias the music is opened under; no other part of the program uses the media commands.
constexpr const wchar_t* kMusicAlias = L"vantrel_music";
// Enough to hold the chunk headers in front of a wave file's data.
constexpr size_t kWaveHeadBytes = 1 << 20;
// A MIDI file is small; one beyond this is not read through for its length.
constexpr size_t kMidiReadBytes = 8 << 20;

uint64_t SystemMilliseconds() {
  return GetTickCount64();
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsPlayVerb(std::string_view word) {
  if (word.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const char c = word[i];
    if (c != "play"[i] && c != "PLAY"[i]) return false;
  }
  return true;
}

std::optional<int32_t> PlayableWaveMs(const std::string& path) {
  const std::optional<win32::FileHead> head = win32::ReadFileHead(path, kWaveHeadBytes);
  if (!head) return std::nullopt;
  return win32::WaveDurationMs(head->bytes, head->size);
}

MCIERROR Media(const std::wstring& command) {
  return mciSendStringW(command.c_str(), nullptr, 0, nullptr);
}

}  // namespace

Win32Sound::Win32Sound() : Win32Sound(SystemMilliseconds) {}

Win32Sound::Win32Sound(Milliseconds now)
    : now_(std::move(now)),
      beep_(win32::BeepWave()),
      beepMs_(win32::WaveDurationMs(
                  std::string_view(reinterpret_cast<const char*>(beep_.data()), beep_.size()),
                  beep_.size())
                  .value_or(win32::kBeepTotalMs)) {}

Win32Sound::~Win32Sound() {
  // The beep's bytes go with this object, so nothing may still be reading them.
  Stop();
}

void Win32Sound::PlayWave(const std::string& path, bool loop) {
  const DWORD repeat = loop ? SND_LOOP : 0;
  if (PlayableWaveMs(path)) {
    PlaySoundW(win32::Widen(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | repeat);
  } else {
    PlaySoundW(reinterpret_cast<LPCWSTR>(beep_.data()), nullptr, SND_MEMORY | SND_ASYNC | repeat);
  }
}

void Win32Sound::Stop() {
  PlaySoundW(nullptr, nullptr, 0);
  CloseMusic();
}

void Win32Sound::SendMediaCommand(const std::string& command) {
  const std::string_view text = Trim(command);
  const size_t space = text.find(' ');
  if (space == std::string_view::npos || !IsPlayVerb(text.substr(0, space))) return;
  std::string_view path = Trim(text.substr(space + 1));
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  if (!path.empty()) PlayMusic(std::string(path));
}

void Win32Sound::PlayMusic(const std::string& path) {
  CloseMusic();
  // A Windows path holds no quotes, so quoting it keeps blanks and semicolons inside it.
  const std::wstring open =
      L"open \"" + win32::Widen(path) + L"\" type sequencer alias " + kMusicAlias;
  if (Media(open) != 0) return;
  musicOpen_ = true;
  if (Media(std::wstring(L"play ") + kMusicAlias) != 0) {
    CloseMusic();
    return;
  }
  musicStart_ = now_();
  musicBound_ = MusicBoundMs(path);
}

void Win32Sound::CloseMusic() {
  if (!musicOpen_) return;
  Media(std::wstring(L"stop ") + kMusicAlias);
  Media(std::wstring(L"close ") + kMusicAlias);
  musicOpen_ = false;
}

int32_t Win32Sound::WaveDurationMs(const std::string& path) {
  return PlayableWaveMs(path).value_or(beepMs_);
}

bool Win32Sound::MusicPlaying() const {
  if (!musicOpen_) return false;
  if (static_cast<int64_t>(now_() - musicStart_) > musicBound_) return false;
  wchar_t mode[32] = {};
  const std::wstring status = std::wstring(L"status ") + kMusicAlias + L" mode";
  if (mciSendStringW(status.c_str(), mode, 32, nullptr) != 0) return false;
  const std::wstring_view m(mode);
  return m == L"playing" || m == L"seeking";
}

int64_t Win32Sound::MusicBoundMs(const std::string& path) {
  const std::optional<win32::FileHead> file = win32::ReadFileHead(path, kMidiReadBytes);
  if (!file || file->bytes.size() < file->size) return kUnknownMusicBoundMs;
  const std::optional<int64_t> length = win32::MidiDurationMs(file->bytes);
  return length ? *length + kMusicMarginMs : kUnknownMusicBoundMs;
}

}  // namespace vantrel
