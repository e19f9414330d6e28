#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "platform/default_beep.h"
#include "platform/posix/posix_files.h"

namespace vantrel {

namespace {

// The channel of the one wave sound.
constexpr int kWaveChannel = 0;

// General MIDI sound fonts of the usual Debian packages, best first.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
};

struct ChunkFree {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicFree {
  void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

std::string Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

// Command words are ASCII; the path after them keeps its case.
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

// The open device with what it plays: the wave on its channel, the MIDI music, the beep.
class SdlSound::Device {
 public:
  // nullptr when SDL's audio or the device cannot be opened.
  static std::unique_ptr<Device> Open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    return std::unique_ptr<Device>(new Device);
  }

  ~Device() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    wave_.reset();
    beep_.reset();
    music_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void PlayWave(const std::string& path, bool loop) {
    ChunkPtr chunk = Load(path);
    Mix_HaltChannel(kWaveChannel);
    wave_ = std::move(chunk);
    Mix_Chunk* play = wave_ ? wave_.get() : Beep();
    if (play) Mix_PlayChannel(kWaveChannel, play, loop ? -1 : 0);
  }

  // The chunks stay loaded: only what plays ends.
  void Stop() {
    Mix_HaltChannel(kWaveChannel);
    Mix_HaltMusic();
  }

  int32_t WaveDurationMs(const std::string& path) {
    ChunkPtr chunk = Load(path);
    const Mix_Chunk* c = chunk ? chunk.get() : Beep();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!c || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0) return 0;
    const int64_t frameBytes = int64_t{channels} * (SDL_AUDIO_BITSIZE(format) / 8);
    if (frameBytes <= 0) return 0;
    return static_cast<int32_t>(int64_t{c->alen} / frameBytes * 1000 / rate);
  }

  void PlayMusic(const std::string& path) {
    Mix_HaltMusic();
    music_.reset(Mix_LoadMUS(files_.Resolve(path).c_str()));
    if (music_) Mix_PlayMusic(music_.get(), 1);
  }

  bool MusicPlaying() const { return music_ && Mix_PlayingMusic() != 0; }

 private:
  Device() {
    Mix_Init(MIX_INIT_MID | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    for (const char* font : kSoundFonts) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(font, ec)) {
        Mix_SetSoundFonts(font);
        break;
      }
    }
  }

  // Whatever the mixer can decode (a MIDI or MP3 file too); nullptr when it cannot.
  ChunkPtr Load(const std::string& path) {
    if (path.empty()) return nullptr;
    return ChunkPtr(Mix_LoadWAV(files_.Resolve(path).c_str()));
  }

  Mix_Chunk* Beep() {
    if (!beep_) {
      const std::vector<uint8_t> wav = DefaultBeepWave();
      beep_.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    }
    return beep_.get();
  }

  PosixFiles files_;  // stored paths may differ in case from the files on disk
  ChunkPtr wave_;
  ChunkPtr beep_;
  MusicPtr music_;
};

SdlSound::SdlSound() = default;
SdlSound::~SdlSound() = default;

SdlSound::Device* SdlSound::Open() {
  if (!tried_) {
    tried_ = true;
    device_ = Device::Open();
  }
  return device_.get();
}

void SdlSound::PlayWave(const std::string& path, bool loop) {
  if (Device* d = Open()) d->PlayWave(path, loop);
}

void SdlSound::Stop() {
  // Nothing has played before the device is opened, so there is nothing to open it for.
  if (device_) device_->Stop();
}

// Understands "open type <device>" (nothing to do: the mixer is always ready) and
// "play <path>"; every other command is ignored.
void SdlSound::SendMediaCommand(const std::string& command) {
  const std::string text = Trim(command);
  const size_t space = text.find(' ');
  const std::string verb = LowerCase(text.substr(0, space));
  if (verb != "play" || space == std::string::npos) return;
  std::string path = Trim(text.substr(space + 1));
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = path.substr(1, path.size() - 2);
  }
  if (path.empty()) return;
  if (Device* d = Open()) d->PlayMusic(path);
}

int32_t SdlSound::WaveDurationMs(const std::string& path) {
  Device* d = Open();
  return d ? d->WaveDurationMs(path) : 0;
}

bool SdlSound::MusicPlaying() const {
  return device_ && device_->MusicPlaying();
}

}  // namespace vantrel
