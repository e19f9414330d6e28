#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/default_beep.h"
#include "platform/posix/posix_files.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

// The channel of the one wave sound.
constexpr int kWaveChannel = 0;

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

std::string MixerError(const char* what) {
  const char* error = Mix_GetError();
  return error != nullptr && *error != '\0' ? std::string(what) + " (" + error + ")" : what;
}

// One line on standard error: the only trace left of a sound that was not heard as chosen.
void Report(const std::string& path, const std::string& reason, const char* instead) {
  std::fprintf(stderr, "vantrel: cannot play \"%s\": %s; %s\n", path.c_str(), reason.c_str(),
               instead);
}

// Why the mixer could not load a file, in words the user can act on.
std::string LoadFailure(const std::string& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return "no such file";
  if (!fs::is_regular_file(status)) return "not a file";
  if (fs::file_size(file, ec) == 0 && !ec) return "the file is empty";
  return MixerError("cannot decode it");
}

constexpr const char* kBeepInstead = "the beep sounds instead";

}  // namespace

// The open device with what it plays: the wave on its channel, the MIDI music, the beep.
class SdlSound::Device {
 public:
  // nullptr when SDL's audio or the device cannot be opened; the reason is in why.
  static std::unique_ptr<Device> Open(const std::vector<std::string>& soundFonts,
                                      std::string& why) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
      return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) != 0) {
      why = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    return std::unique_ptr<Device>(new Device(soundFonts));
  }

  ~Device() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    wave_.reset();
    beep_.reset();
    music_.reset();
    stream_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void PlayWave(const std::string& path, bool loop) {
    Mix_HaltChannel(kWaveChannel);
    if (stream_) {
      Mix_HaltMusic();
      stream_.reset();
    }
    std::string why;
    if (IsStreamed(path)) {
      stream_ = LoadStream(path, why);
      if (stream_) {
        // The one music slot: a MIDI alarm that plays is over, as a wave would be.
        if (Mix_PlayMusic(stream_.get(), loop ? -1 : 1) == 0) {
          music_.reset();
          return;
        }
        why = MixerError("the mixer would not play it");
        stream_.reset();
      }
    } else {
      wave_ = Load(path, why);
      if (wave_) {
        if (Mix_PlayChannel(kWaveChannel, wave_.get(), loop ? -1 : 0) != -1) return;
        why = MixerError("the mixer would not play it");
      }
    }
    Report(path, why, kBeepInstead);
    PlayBeep(loop);
  }

  // What was loaded stays loaded: only what plays ends.
  void Stop() {
    Mix_HaltChannel(kWaveChannel);
    Mix_HaltMusic();
  }

  int32_t WaveDurationMs(const std::string& path) {
    std::string why;
    ChunkPtr chunk;
    if (IsStreamed(path)) {
      // Its own length where the decoder tells it, else the beep's.
      const MusicPtr stream = LoadStream(path, why);
      const double seconds = stream ? Mix_MusicDuration(stream.get()) : -1;
      if (seconds > 0) return static_cast<int32_t>(std::min(seconds * 1000, 2e9));
    } else {
      chunk = Load(path, why);
    }
    const Mix_Chunk* c = chunk ? chunk.get() : Beep();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!c || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0) return 0;
    const int64_t frameBytes = int64_t{channels} * (SDL_AUDIO_BITSIZE(format) / 8);
    if (frameBytes <= 0) return 0;
    return static_cast<int32_t>(int64_t{c->alen} / frameBytes * 1000 / rate);
  }

  // Plays once, as a MIDI alarm does; a tune that cannot be played gives the beep once.
  void PlayMusic(const std::string& path) {
    Mix_HaltMusic();
    music_.reset();
    stream_.reset();
    const std::string file = files_.Resolve(path);
    std::string why = NoInstruments(file);
    if (why.empty()) {
      music_.reset(Mix_LoadMUS(file.c_str()));
      if (!music_) {
        why = LoadFailure(file);
      } else if (Mix_PlayMusic(music_.get(), 1) != 0) {
        why = MixerError("the mixer would not play it");
        music_.reset();
      } else {
        return;
      }
    }
    Report(path, why, kBeepInstead);
    PlayBeep(false);
  }

  // The MIDI alarm's, not a streamed wave's.
  bool MusicPlaying() const { return music_ && !stream_ && Mix_PlayingMusic() != 0; }

 private:
  explicit Device(const std::vector<std::string>& soundFonts) {
    Mix_Init(MIX_INIT_MID | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_OPUS);
    // Without one of ours the mixer keeps its own choice (SDL_SOUNDFONTS, a Timidity set-up),
    // not one an earlier device of this process was given.
    Mix_SetSoundFonts(nullptr);
    for (const std::string& font : soundFonts) {
      if (IsFile(font)) {
        Mix_SetSoundFonts(font.c_str());
        instruments_ = true;
        break;
      }
    }
    // Without instruments the mixer still "plays" a MIDI file, in silence; so the places it
    // looks for them are looked at here.
    for (const char* variable : {"SDL_SOUNDFONTS", "TIMIDITY_CFG"}) {
      const char* value = SDL_getenv(variable);
      instruments_ = instruments_ || (value != nullptr && IsFile(value));
    }
    if (SDL_getenv("TIMIDITY_CFG") == nullptr) {
      for (const char* config : {"/etc/timidity.cfg", "/etc/timidity/freepats.cfg"})
        instruments_ = instruments_ || IsFile(config);
    }
  }

  static bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
  }

  // A standard MIDI file, or one in a RIFF wrapper.
  static bool IsMidi(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    const std::string_view h(head, static_cast<size_t>(in.gcount()));
    return h.substr(0, 4) == "MThd" || (h.substr(0, 4) == "RIFF" && h.substr(8, 4) == "RMID");
  }

  // Why a MIDI file cannot be heard here; empty when it can.
  std::string NoInstruments(const std::string& file) const {
    if (instruments_ || !IsMidi(file)) return {};
    return "no General MIDI sound font is installed";
  }

  // Whatever the mixer can decode (a MIDI or MP3 file too); nullptr when it cannot, or when
  // the file holds no sound at all (a wave cut off after its header), with the reason in why.
  ChunkPtr Load(const std::string& path, std::string& why) {
    if (path.empty()) {
      why = "no file is chosen";
      return nullptr;
    }
    const std::string file = files_.Resolve(path);
    why = NoInstruments(file);
    if (!why.empty()) return nullptr;
    ChunkPtr chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
      why = LoadFailure(file);
    } else if (chunk->alen == 0) {
      why = "it holds no sound";
      chunk.reset();
    }
    return chunk;
  }

  // A compressed file (MP3, OGG, Opus, FLAC) is streamed as the mixer's music, not decoded
  // whole: a long song would hold the window for seconds and take hundreds of megabytes.
  // Waves and MIDI files are read whole, as the wave channel has always played them.
  bool IsStreamed(const std::string& path) const {
    if (path.empty()) return false;
    std::ifstream in(files_.Resolve(path), std::ios::binary);
    char head[12] = {};
    in.read(head, sizeof head);
    const std::string_view h(head, static_cast<size_t>(in.gcount()));
    if (h.size() < 4) return false;
    return !(h.substr(0, 4) == "RIFF" || h.substr(0, 4) == "MThd");
  }

  // The file as the mixer's music; nullptr when it cannot be played, the reason in why.
  MusicPtr LoadStream(const std::string& path, std::string& why) {
    const std::string file = files_.Resolve(path);
    MusicPtr stream(Mix_LoadMUS(file.c_str()));
    if (!stream) {
      why = LoadFailure(file);
    } else if (Mix_MusicDuration(stream.get()) == 0) {
      why = "it holds no sound";
      stream.reset();
    }
    return stream;
  }

  void PlayBeep(bool loop) {
    if (Mix_Chunk* beep = Beep()) Mix_PlayChannel(kWaveChannel, beep, loop ? -1 : 0);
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
  MusicPtr music_;   // the MIDI alarm
  MusicPtr stream_;  // the wave channel's sound while it is a compressed file
  bool instruments_ = false;
};

SdlSound::SdlSound(std::function<void()> bell, std::vector<std::string> soundFonts)
    : bell_(std::move(bell)), soundFonts_(std::move(soundFonts)) {}
SdlSound::~SdlSound() = default;

std::vector<std::string> SdlSound::DefaultSoundFonts() {
  return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
          "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/default.sf2"};
}

SdlSound::Device* SdlSound::Open() {
  if (!tried_) {
    tried_ = true;
    device_ = Device::Open(soundFonts_, deviceError_);
  }
  return device_.get();
}

void SdlSound::NoDevice(const std::string& path) {
  Report(path, "no sound device (" + deviceError_ + ")",
         bell_ ? "the bell rings instead" : "nothing is heard");
  if (bell_) bell_();
}

void SdlSound::PlayWave(const std::string& path, bool loop) {
  if (Device* d = Open()) {
    d->PlayWave(path, loop);
  } else {
    NoDevice(path);
  }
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
  if (Device* d = Open()) {
    d->PlayMusic(path);
  } else {
    NoDevice(path);
  }
}

int32_t SdlSound::WaveDurationMs(const std::string& path) {
  Device* d = Open();
  return d ? d->WaveDurationMs(path) : 0;
}

bool SdlSound::MusicPlaying() const {
  return device_ && device_->MusicPlaying();
}

// The decoders of the mixer as Debian builds it. Should one be missing, its files give the
// beep and the line that says why.
std::vector<std::string> SdlSound::DecodedEndings() const {
  return {".mp3", ".ogg", ".oga", ".opus", ".flac"};
}

}  // namespace vantrel
