#include "platform/win32/win32_sound.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/midi_length.h"
#include "platform/win32/sound_file_bytes.h"
#include "platform/win32/utf16.h"
#include "platform/win32/wave_file.h"

namespace vantrel {

namespace {

// The aliases the sounds are opened under; no other part of the program uses the media
// commands. The wave channel's sound, the MIDI alarm, and a file opened to learn its length.
constexpr const wchar_t* kChannelAlias = L"vantrel_sound";
constexpr const wchar_t* kMusicAlias = L"vantrel_music";
constexpr const wchar_t* kLengthAlias = L"vantrel_length";
// Enough to hold the chunk headers in front of a wave file's data.
constexpr size_t kWaveHeadBytes = 1 << 20;
// A MIDI file is small; one beyond this is not read through for its length.
constexpr size_t kMidiReadBytes = 8 << 20;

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

std::string LowerEnding(const std::string& path) {
  const size_t dot = path.find_last_of(".\\/");
  if (dot == std::string::npos || path[dot] != '.') return {};
  std::string ending = path.substr(dot);
  for (char& c : ending) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ending;
}

// The media player's device for a file the wave player cannot take; nullptr for none.
const wchar_t* MediaType(const std::string& path) {
  const std::string ending = LowerEnding(path);
  if (ending == ".mp3" || ending == ".wma" || ending == ".m4a") return L"mpegvideo";
  if (ending == ".mid") return L"sequencer";
  return nullptr;
}

std::optional<int32_t> PlayableWaveMs(const std::string& path) {
  const std::optional<win32::FileHead> head = win32::ReadFileHead(path, kWaveHeadBytes);
  if (!head) return std::nullopt;
  return win32::WaveDurationMs(head->bytes, head->size);
}

// The command that opens a file under an alias. A Windows file name holds no quotes, so
// quoting the path keeps its blanks and semicolons inside it; a path with a quote in it names
// no file, and must not add words to the command.
std::optional<std::wstring> OpenCommand(const std::string& path, const wchar_t* type,
                                        const wchar_t* alias) {
  if (path.find('"') != std::string::npos) return std::nullopt;
  return L"open \"" + win32::Widen(path) + L"\" type " + type + L" alias " + alias;
}

std::string MediaFailure(const char* what, uint32_t error) {
  return std::string(what) + " (media error " + std::to_string(error) + ")";
}

}  // namespace

Win32Sound::Win32Sound() : Win32Sound(std::make_unique<win32::WinmmSoundSystem>()) {}

Win32Sound::Win32Sound(Milliseconds now)
    : Win32Sound(std::make_unique<win32::WinmmSoundSystem>(std::move(now))) {}

Win32Sound::Win32Sound(std::unique_ptr<win32::SoundSystem> system)
    : system_(std::move(system)),
      beep_(win32::BeepWave()),
      beepMs_(win32::WaveDurationMs(
                  std::string_view(reinterpret_cast<const char*>(beep_.data()), beep_.size()),
                  beep_.size())
                  .value_or(win32::kBeepTotalMs)) {}

Win32Sound::~Win32Sound() {
  // The beep's bytes and the wave's go with this object, so nothing may still be reading them.
  Stop();
}

void Win32Sound::PlayWave(const std::string& path, bool loop) {
  StopChannel();
  if (const std::optional<std::string> why = StartWave(path, loop)) PlayBeep(path, *why, loop);
}

std::optional<std::string> Win32Sound::StartWave(const std::string& path, bool loop) {
  if (path.empty()) return "no file is chosen";
  const std::optional<win32::FileHead> head = win32::ReadFileHead(path, 12);
  if (!head) return "no such file, or it cannot be read";
  if (head->size == 0) return "the file is empty";
  if (head->bytes.size() == 12 && head->bytes.compare(0, 4, "RIFF") == 0 &&
      head->bytes.compare(8, 4, "WAVE") == 0) {
    if (head->size > kMaxWaveBytes) return "the wave is too large to play from memory";
    const std::optional<win32::FileHead> file = win32::ReadFileHead(path, kMaxWaveBytes);
    if (!file) return "the file cannot be read";
    std::optional<std::vector<uint8_t>> wave = win32::PlayableWave(file->bytes);
    if (!wave) return "no wave the player can take, or it holds no sound";
    // From memory: the player cannot take every path a file call can (a long one, or one
    // outside the ANSI code page on some systems).
    wave_ = std::move(*wave);
    if (!system_->PlayWave(wave_.data(), wave_.size(), loop))
      return "the wave player would not play it";
    return std::nullopt;
  }
  if (const wchar_t* type = MediaType(path)) return StartMedia(path, type, loop);
  return "no sound this player knows";
}

std::optional<std::string> Win32Sound::StartMedia(const std::string& path, const wchar_t* type,
                                                  bool loop) {
  const std::optional<std::wstring> open = OpenCommand(path, type, kChannelAlias);
  if (!open) return "a name with a quote in it";
  if (const uint32_t error = system_->Media(*open))
    return MediaFailure("the media player cannot open it", error);
  mediaOpen_ = true;
  // A MIDI sequencer does not repeat; only the media files loop.
  const bool repeat = loop && std::wstring_view(type) == L"mpegvideo";
  const std::wstring play = std::wstring(L"play ") + kChannelAlias + (repeat ? L" repeat" : L"");
  if (const uint32_t error = system_->Media(play)) {
    StopChannel();
    return MediaFailure("the media player would not play it", error);
  }
  return std::nullopt;
}

void Win32Sound::PlayBeep(const std::string& path, const std::string& why, bool loop) {
  system_->Report("vantrel: cannot play \"" + path + "\": " + why + "; the beep sounds instead");
  if (!system_->PlayWave(beep_.data(), beep_.size(), loop)) system_->Bell();
}

void Win32Sound::StopChannel() {
  system_->StopWave();
  if (mediaOpen_) {
    system_->Media(std::wstring(L"stop ") + kChannelAlias);
    system_->Media(std::wstring(L"close ") + kChannelAlias);
    mediaOpen_ = false;
  }
}

void Win32Sound::Stop() {
  StopChannel();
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

// A MIDI alarm plays once; a tune that cannot be played gives the beep once.
void Win32Sound::PlayMusic(const std::string& path) {
  CloseMusic();
  const std::optional<std::wstring> open = OpenCommand(path, L"sequencer", kMusicAlias);
  if (!open) return PlayBeep(path, "a name with a quote in it", false);
  if (const uint32_t error = system_->Media(*open))
    return PlayBeep(path, MediaFailure("the MIDI player cannot open it", error), false);
  musicOpen_ = true;
  if (const uint32_t error = system_->Media(std::wstring(L"play ") + kMusicAlias)) {
    CloseMusic();
    return PlayBeep(path, MediaFailure("the MIDI player would not play it", error), false);
  }
  musicStart_ = system_->Now();
  musicBound_ = MusicBoundMs(path);
}

void Win32Sound::CloseMusic() {
  if (!musicOpen_) return;
  system_->Media(std::wstring(L"stop ") + kMusicAlias);
  system_->Media(std::wstring(L"close ") + kMusicAlias);
  musicOpen_ = false;
}

// A media file's length is asked of the media player, which opens it a second time for that.
int32_t Win32Sound::WaveDurationMs(const std::string& path) {
  if (const std::optional<int32_t> ms = PlayableWaveMs(path)) return *ms;
  const wchar_t* type = MediaType(path);
  const std::optional<std::wstring> open =
      type != nullptr ? OpenCommand(path, type, kLengthAlias) : std::nullopt;
  if (!open || system_->Media(*open) != 0) return beepMs_;
  std::wstring length;
  const bool known =
      system_->Media(std::wstring(L"set ") + kLengthAlias + L" time format milliseconds") == 0 &&
      system_->Media(std::wstring(L"status ") + kLengthAlias + L" length", &length) == 0;
  system_->Media(std::wstring(L"close ") + kLengthAlias);
  if (!known || length.empty() || length.size() > 9 ||
      !std::all_of(length.begin(), length.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return beepMs_;
  return static_cast<int32_t>(std::stol(length));
}

bool Win32Sound::MusicPlaying() const {
  if (!musicOpen_) return false;
  if (static_cast<int64_t>(system_->Now() - musicStart_) > musicBound_) return false;
  std::wstring mode;
  if (system_->Media(std::wstring(L"status ") + kMusicAlias + L" mode", &mode) != 0) return false;
  return mode == L"playing" || mode == L"seeking";
}

// What the media player of a Windows system decodes besides waves.
std::vector<std::string> Win32Sound::DecodedEndings() const {
  return {".mp3", ".wma", ".m4a"};
}

int64_t Win32Sound::MusicBoundMs(const std::string& path) {
  const std::optional<win32::FileHead> file = win32::ReadFileHead(path, kMidiReadBytes);
  if (!file || file->bytes.size() < file->size) return kUnknownMusicBoundMs;
  const std::optional<int64_t> length = win32::MidiDurationMs(file->bytes);
  return length ? *length + kMusicMarginMs : kUnknownMusicBoundMs;
}

}  // namespace vantrel
