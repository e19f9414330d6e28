// The sound as it is mixed: SDL's disk audio driver writes the device's output to a file in
// real time, which the tests read back after closing the device.
#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/little_endian.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A mono 16-bit sine wave file.
void WriteWave(const fs::path& path, int hz, int ms) {
  constexpr int rate = 22050;
  const int frames = rate * ms / 1000;
  std::string wav = "RIFF";
  AppendLittleEndian(wav, 36 + frames * 2, 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, 1, 2);
  AppendLittleEndian(wav, 1, 2);
  AppendLittleEndian(wav, rate, 4);
  AppendLittleEndian(wav, rate * 2, 4);
  AppendLittleEndian(wav, 2, 2);
  AppendLittleEndian(wav, 16, 2);
  wav += "data";
  AppendLittleEndian(wav, frames * 2, 4);
  for (int i = 0; i < frames; ++i) {
    const double v = 16000 * std::sin(2 * std::numbers::pi * hz * i / rate);
    AppendLittleEndian(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))), 2);
  }
  WriteFile(path, wav);
}

// A format-0 MIDI file of two quarter-second piano notes at 120 beats a minute.
void WriteMidi(const fs::path& path) {
  std::string track;
  for (int note : {60, 67}) {
    track += std::string{0x00, static_cast<char>(0x90), static_cast<char>(note), 100};
    track += std::string{0x30, static_cast<char>(0x80), static_cast<char>(note), 0};
  }
  track += std::string{0x00, static_cast<char>(0xFF), 0x2F, 0x00};
  std::string midi = "MThd";
  midi += std::string{0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  midi += "MTrk";
  for (int shift : {24, 16, 8, 0})
    midi.push_back(static_cast<char>(track.size() >> shift));
  midi += track;
  WriteFile(path, midi);
}

bool HaveSoundFont() {
  for (const char* f :
       {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/default.sf2"}) {
    if (fs::exists(f)) return true;
  }
  return false;
}

// The lines of standard error that are ours, not SDL's.
std::string OurLines(const std::string& text) {
  std::string ours;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (text.compare(at, 9, "vantrel: ") == 0) ours += text.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return ours;
}

constexpr int kLoud = 2000;
constexpr int kSilent = 50;

struct SoundFixture : ::testing::Test {
  fs::path dir;
  fs::path output;
  std::vector<int16_t> left;  // the left channel of what the device played
  size_t onset = 0;           // the first sound the device played; left.size() when none

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantrel-sound-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    output = dir / "device.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  size_t WrittenFrames() const {
    std::error_code ec;
    const auto bytes = fs::file_size(output, ec);
    return ec ? 0 : bytes / (2 * SdlSound::kChannels);
  }
  // Lets the open device write `ms` more of its output. How much it writes in a given time
  // depends on how its thread is scheduled, and on a busy machine it falls behind, so the wait
  // is on what it wrote, not on the clock. A device that writes nothing is given up on after a
  // while, and the checks tell what is missing.
  void Play(int ms) const {
    const size_t target = WrittenFrames() + Frames(ms);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(2000 + 4 * ms);
    while (WrittenFrames() < target && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  // Reads what was played; call after the SdlSound is gone, which closes the device.
  void ReadOutput() {
    std::ifstream in(output, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    left.clear();
    for (size_t i = 0; i + 1 < raw.size(); i += 2 * SdlSound::kChannels) {
      left.push_back(static_cast<int16_t>(static_cast<uint8_t>(raw[i]) |
                                          (static_cast<uint8_t>(raw[i + 1]) << 8)));
    }
    // Times count from the first sound, not from the opening of the device: loading a file
    // (a sound font above all) may take a while the first time.
    onset = FirstSound(0);
  }

  static size_t Frames(double ms) { return static_cast<size_t>(SdlSound::kRate * ms / 1000); }
  static double Ms(size_t frames) { return frames * 1000.0 / SdlSound::kRate; }

  // Where things happened, found in the output itself: where a call took effect depends on how
  // far the device had got, which no wait can promise. Each returns left.size() when the
  // output has no such place.

  // The first sample from `from` on that is clearly heard.
  size_t FirstSound(size_t from) const {
    while (from < left.size() && std::abs(int{left[from]}) < 500)
      ++from;
    return from;
  }
  // The start of the first stretch of silence at least `ms` long, from `from` on.
  size_t FirstSilence(size_t from, int ms) const {
    size_t quiet = 0;
    for (size_t i = from; i < left.size(); ++i) {
      quiet = std::abs(int{left[i]}) < kSilent ? quiet + 1 : 0;
      if (quiet == Frames(ms)) return i + 1 - quiet;
    }
    return left.size();
  }
  // The first zero crossing from `from` on after which the next half waves are all shorter
  // than those of `hz`: where a lower pitch gives way to a higher one.
  size_t RiseAbove(size_t from, double hz) const {
    const double halfWave = SdlSound::kRate / hz / 2;
    std::vector<size_t> crossings;
    for (size_t i = std::max<size_t>(from, 1); i < left.size(); ++i) {
      if ((left[i - 1] < 0) == (left[i] < 0)) continue;
      crossings.push_back(i);
      constexpr size_t kRun = 8;
      if (crossings.size() <= kRun) continue;
      const size_t first = crossings.size() - 1 - kRun;
      bool high = true;
      for (size_t c = first; c + 1 < crossings.size(); ++c)
        high = high && crossings[c + 1] - crossings[c] < halfWave;
      if (high) return crossings[first];
    }
    return left.size();
  }

  // Loudest sample between two times after `at`.
  int Peak(size_t at, int fromMs, int toMs) const {
    int peak = 0;
    for (size_t i = at + Frames(fromMs); i < at + Frames(toMs) && i < left.size(); ++i)
      peak = std::max(peak, std::abs(int{left[i]}));
    return peak;
  }
  // The pitch between two times after `at`, from the zero crossings.
  double Hz(size_t at, int fromMs, int toMs) const {
    int crossings = 0;
    for (size_t i = at + Frames(fromMs) + 1; i < at + Frames(toMs) && i < left.size(); ++i) {
      if ((left[i - 1] < 0) != (left[i] < 0)) ++crossings;
    }
    return crossings / 2.0 / ((toMs - fromMs) / 1000.0);
  }
  // How much was played after `at`.
  double PlayedMs(size_t at) const { return at < left.size() ? Ms(left.size() - at) : 0; }
  double PlayedMs() const { return PlayedMs(onset); }
  // The loudness every 100 ms, to tell what went wrong.
  std::string Profile() const {
    std::string out;
    for (int ms = 0; ms < PlayedMs(); ms += 100)
      out += std::to_string(Peak(onset, ms, ms + 100)) + " ";
    return "peaks every 100 ms: " + out;
  }
};

TEST_F(SoundFixture, AWaveIsHeardOnceAtItsOwnPitch) {
  WriteWave(dir / "alarm.wav", 440, 300);
  {
    SdlSound sound;
    sound.PlayWave((dir / "alarm.wav").string(), false);
    EXPECT_NEAR(sound.WaveDurationMs((dir / "alarm.wav").string()), 300, 2);
    Play(700);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 550);
  EXPECT_GT(Peak(onset, 20, 260), kLoud);
  EXPECT_NEAR(Hz(onset, 20, 260), 440, 30);
  EXPECT_LT(Peak(onset, 350, 550), kSilent);
}

TEST_F(SoundFixture, ALoopGoesOnPastTheLengthOfItsWave) {
  WriteWave(dir / "alarm.wav", 440, 200);
  {
    SdlSound sound;
    sound.PlayWave((dir / "alarm.wav").string(), true);
    Play(800);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 700);
  for (int at = 100; at < 700; at += 100)
    EXPECT_GT(Peak(onset, at, at + 60), kLoud) << at;
}

TEST_F(SoundFixture, AWarningReplacesALoopAndPlaysOnce) {
  WriteWave(dir / "alarm.wav", 440, 200);
  WriteWave(dir / "warning.wav", 1320, 200);
  {
    SdlSound sound;
    sound.PlayWave((dir / "alarm.wav").string(), true);
    Play(300);
    sound.PlayWave((dir / "warning.wav").string(), false);
    Play(600);
  }
  ReadOutput();
  const size_t warning = RiseAbove(onset, 880);
  SCOPED_TRACE(Profile() + "; the warning at " + std::to_string(Ms(warning - onset)) + " ms");
  ASSERT_GT(Ms(warning - onset), 220);  // the loop went past its first pass
  ASSERT_GT(PlayedMs(warning), 450);
  EXPECT_NEAR(Hz(onset, 30, static_cast<int>(Ms(warning - onset)) - 10), 440, 30);
  EXPECT_NEAR(Hz(warning, 10, 190), 1320, 60);
  EXPECT_LT(Peak(warning, 250, 450), kSilent);  // the loop is over
}

// A compressed file streams rather than being decoded whole, yet shares the one channel: a
// warning ends its loop as it ends a wave's.
TEST_F(SoundFixture, AWarningReplacesAStreamedLoopToo) {
  WriteWave(dir / "warning.wav", 1320, 200);
  bool music = true;
  {
    SdlSound sound;
    sound.PlayWave((fs::path(VANTREL_SOUND_FIXTURES) / "tone.mp3").string(), true);
    Play(600);
    music = sound.MusicPlaying();  // only a MIDI alarm counts as music
    sound.PlayWave((dir / "warning.wav").string(), false);
    Play(600);
  }
  ReadOutput();
  const size_t warning = RiseAbove(onset, 880);
  SCOPED_TRACE(Profile() + "; the warning at " + std::to_string(Ms(warning - onset)) + " ms");
  EXPECT_FALSE(music);
  ASSERT_GT(Ms(warning - onset), 420);  // the loop went past its first pass
  ASSERT_GT(PlayedMs(warning), 450);
  EXPECT_NEAR(Hz(onset, 30, 330), 440, 30);
  EXPECT_NEAR(Hz(warning, 10, 190), 1320, 60);
  EXPECT_LT(Peak(warning, 250, 450), kSilent);  // the loop is over
}

// Stop ends a loop at once and leaves the channel ready for the next sound; a Stop before
// anything played opens no device and does no harm.
TEST_F(SoundFixture, StopEndsALoopAndTheNextSoundStillPlays) {
  WriteWave(dir / "alarm.wav", 440, 200);
  WriteWave(dir / "warning.wav", 1320, 600);
  {
    SdlSound sound;
    sound.Stop();
    sound.PlayWave((dir / "alarm.wav").string(), true);
    Play(500);
    sound.Stop();
    Play(400);
    sound.PlayWave((dir / "warning.wav").string(), false);
    Play(800);
  }
  ReadOutput();
  const size_t stop = FirstSilence(onset, 50);
  const size_t next = FirstSound(stop);
  SCOPED_TRACE(Profile() + "; silent from " + std::to_string(Ms(stop - onset)) + " ms to " +
               std::to_string(Ms(next - onset)) + " ms");
  ASSERT_GT(PlayedMs(next), 700);
  ASSERT_GT(Ms(stop - onset), 300);                  // the loop was past its first pass
  EXPECT_GT(Peak(stop - Frames(20), 0, 20), kLoud);  // and loud up to the Stop: no fading out
  EXPECT_GT(Ms(next - stop), 200);                   // nothing until the next sound
  EXPECT_GT(Peak(next, 10, 590), kLoud);
  EXPECT_NEAR(Hz(next, 10, 590), 1320, 60);
  EXPECT_LT(Peak(next, 650, 750), kSilent);
}

TEST_F(SoundFixture, StopEndsAMidiTune) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI sound font (timgm6mb-soundfont)";
  const fs::path tune = dir / "tune.mid";
  WriteMidi(tune);
  bool playing = true;
  {
    SdlSound sound;
    sound.SendMediaCommand("PLAY " + tune.string());
    Play(100);
    sound.Stop();
    playing = sound.MusicPlaying();
    Play(600);
  }
  ReadOutput();
  const size_t stop = FirstSilence(onset, 50);
  SCOPED_TRACE(Profile() + "; silent from " + std::to_string(Ms(stop - onset)) + " ms");
  EXPECT_FALSE(playing);
  ASSERT_GT(PlayedMs(), 550);
  // The second note would sound from 250 to 500 ms.
  EXPECT_LT(Ms(stop - onset), 250);
  EXPECT_LT(Peak(stop, 0, 500), kSilent);
}

TEST_F(SoundFixture, AFileThatCannotBeReadGivesTheDefaultSound) {
  WriteFile(dir / "broken.wav", "not a sound at all");
  for (const std::string name : {"missing.wav", "broken.wav"}) {
    {
      SdlSound sound;
      const std::string path = (dir / name).string();
      EXPECT_NEAR(sound.WaveDurationMs(path), 2 * SdlSound::kBeepMs + SdlSound::kBeepGapMs, 2);
      sound.PlayWave(path, false);
      Play(600);
    }
    ReadOutput();
    SCOPED_TRACE(name + " " + Profile());
    ASSERT_GT(PlayedMs(), 480);
    EXPECT_GT(Peak(onset, 20, 130), kLoud);
    EXPECT_NEAR(Hz(onset, 20, 130), SdlSound::kBeepHz, 60);
    EXPECT_LT(Peak(onset, 400, 480), kSilent);
  }
}

// What each kind of file sounds like through the wave channel, once or looped: its own tone,
// or the beep, looped alike, with one line on standard error that names the file.
TEST_F(SoundFixture, EachKindOfFileIsHeardAsItsToneOrAsTheBeep) {
  const fs::path made = VANTREL_SOUND_FIXTURES;
  WriteWave(dir / "tone.wav", 440, 400);
  std::ifstream wave(dir / "tone.wav", std::ios::binary);
  std::string header(44, '\0');
  wave.read(header.data(), 44);
  std::ifstream mp3(made / "tone.mp3", std::ios::binary);
  std::string cut(100, '\0');
  mp3.read(cut.data(), 100);
  WriteFile(dir / "header only.wav", header);
  WriteFile(dir / "cut.mp3", cut);
  WriteFile(dir / "garbage.wav", "RIFF\x10\0\0\0WAVEnot a sound at all");
  WriteFile(dir / "empty.MP3", "");
  enum class Heard { Tone, Beep };
  const struct {
    fs::path file;
    bool loop;
    Heard heard;
  } cases[] = {
      {dir / "tone.wav", false, Heard::Tone},   {made / "tone.mp3", true, Heard::Tone},
      {made / "tone.ogg", false, Heard::Tone},  {made / "tone.oga", true, Heard::Tone},
      {made / "tone.opus", true, Heard::Tone},  {made / "tone.flac", false, Heard::Tone},
      {dir / "garbage.wav", true, Heard::Beep}, {dir / "missing.ogg", false, Heard::Beep},
      {dir / "empty.MP3", false, Heard::Beep},  {dir / "header only.wav", true, Heard::Beep},
      {dir / "cut.mp3", false, Heard::Beep},
  };
  for (const auto& c : cases) {
    const bool beep = c.heard == Heard::Beep;
    ::testing::internal::CaptureStderr();
    int32_t ms = 0;  // the length AutoExit waits for
    {
      SdlSound sound;
      sound.PlayWave(c.file.string(), c.loop);
      ms = sound.WaveDurationMs(c.file.string());
      Play(900);
    }
    const std::string said = OurLines(::testing::internal::GetCapturedStderr());
    ReadOutput();
    SCOPED_TRACE(c.file.string() + (c.loop ? " looped: " : " once: ") + Profile());
    ASSERT_GT(PlayedMs(), 800);
    if (beep) {
      EXPECT_NEAR(Hz(onset, 20, 130), SdlSound::kBeepHz, 60);
      // The beeps last 360 ms; a loop starts them again.
      EXPECT_EQ(Peak(onset, 380, 500) > kLoud, c.loop);
      EXPECT_LT(Peak(onset, 380, 500), c.loop ? 1 << 15 : kSilent);
    } else {
      EXPECT_NEAR(Hz(onset, 30, 330), 440, 30);
      EXPECT_EQ(Peak(onset, 560, 800) > kLoud, c.loop);
      EXPECT_LT(Peak(onset, 560, 800), c.loop ? 1 << 15 : kSilent);
    }
    EXPECT_NEAR(ms, beep ? 2 * SdlSound::kBeepMs + SdlSound::kBeepGapMs : 400, beep ? 2 : 60);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), beep ? 1 : 0) << said;
    if (beep) {
      EXPECT_NE(said.find(c.file.string()), std::string::npos) << said;
    }
  }
}

// Without a General MIDI sound font the synthesizer has no instruments: the beep, not silence.
TEST_F(SoundFixture, AMidiAlarmWithoutASoundFontGivesTheBeep) {
  ::setenv("SDL_SOUNDFONTS", (dir / "none.sf2").c_str(), 1);
  ::setenv("TIMIDITY_CFG", (dir / "none.cfg").c_str(), 1);
  const fs::path tune = dir / "tune.mid";
  WriteMidi(tune);
  ::testing::internal::CaptureStderr();
  bool playing = true;
  {
    SdlSound sound({}, {(dir / "none.sf2").string()});
    sound.SendMediaCommand("open type midiaudio");
    sound.SendMediaCommand("PLAY " + tune.string());
    playing = sound.MusicPlaying();
    Play(600);
  }
  const std::string said = OurLines(::testing::internal::GetCapturedStderr());
  ::unsetenv("SDL_SOUNDFONTS");
  ::unsetenv("TIMIDITY_CFG");
  ReadOutput();
  SCOPED_TRACE(Profile() + " " + said);
  EXPECT_FALSE(playing);
  ASSERT_GT(PlayedMs(), 480);
  EXPECT_NEAR(Hz(onset, 20, 130), SdlSound::kBeepHz, 60);
  EXPECT_LT(Peak(onset, 400, 480), kSilent);
  EXPECT_NE(said.find("tune.mid"), std::string::npos);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(SoundFixture, AMidiFileIsHeardOnce) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI sound font (timgm6mb-soundfont)";
  fs::create_directory(dir / "my tunes");
  const fs::path tune = dir / "my tunes" / "Tune.mid";
  WriteMidi(tune);
  bool playing = false;
  {
    SdlSound sound;
    sound.SendMediaCommand("open type midiaudio");
    sound.SendMediaCommand("PLAY " + tune.string());
    sound.SendMediaCommand("close all");  // not understood: ignored
    Play(200);
    // The synthesizer reports the end only seconds after the last note has died away.
    playing = sound.MusicPlaying();
    Play(1100);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 1050);
  EXPECT_TRUE(playing);
  EXPECT_GT(Peak(onset, 0, 450), kLoud);
  EXPECT_LT(Peak(onset, 950, 1050), kSilent);  // the notes end at 500 ms, and do not come again
}

// A MIDI warning goes to the wave player, which plays the tune itself rather than the default
// sound: the beeps are over after 360 ms, the tune's second note lasts until 500 ms.
TEST_F(SoundFixture, AMidiFileThroughTheWavePlayerIsHeardAsItsTune) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI sound font (timgm6mb-soundfont)";
  const fs::path tune = dir / "warning.mid";
  WriteMidi(tune);
  {
    SdlSound sound;
    sound.PlayWave(tune.string(), false);
    Play(700);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 550);
  // Decoded in advance, the tune comes out softer than through the music player.
  EXPECT_GT(Peak(onset, 0, 200), kLoud / 5);
  EXPECT_GT(Peak(onset, 400, 480), kLoud / 5);
}

// Without a device the bell rings for every sound asked for, with the line that says why.
TEST_F(SoundFixture, WithoutASoundDeviceNothingFailsAndTheBellRings) {
  WriteWave(dir / "alarm.wav", 440, 200);
  for (const std::string driver : {"dummy", "no-such-driver"}) {
    ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    int bells = 0;
    ::testing::internal::CaptureStderr();
    {
      SdlSound sound([&bells] { ++bells; });
      sound.PlayWave((dir / "alarm.wav").string(), true);
      sound.PlayWave((dir / "missing.wav").string(), false);
      sound.SendMediaCommand("open type midiaudio");
      sound.SendMediaCommand("PLAY " + (dir / "missing.mid").string());
      EXPECT_FALSE(sound.MusicPlaying()) << driver;
      if (driver != "dummy") {
        EXPECT_EQ(sound.WaveDurationMs((dir / "alarm.wav").string()), 0) << driver;
      }
    }
    const std::string said = OurLines(::testing::internal::GetCapturedStderr());
    // The dummy device plays (silently): only the missing files give the beep there.
    EXPECT_EQ(bells, driver == "dummy" ? 0 : 3) << driver;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2 + (driver == "dummy" ? 0 : 1))
        << driver << ": " << said;
  }
}

}  // namespace
}  // namespace vantrel
