// The sound as it is mixed: SDL's disk audio driver writes the device's output to a file in
// real time, which the tests read back after closing the device.
#include "platform/qt/sdl_sound.h"

#include <gtest/gtest.h>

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

void Wait(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct SoundFixture : ::testing::Test {
  fs::path dir;
  fs::path output;
  std::vector<int16_t> left;  // the left channel of what the device played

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

  // Reads what was played; call after the SdlSound is gone, which closes the device.
  void ReadOutput() {
    std::ifstream in(output, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    left.clear();
    for (size_t i = 0; i + 1 < raw.size(); i += 2 * SdlSound::kChannels) {
      left.push_back(static_cast<int16_t>(static_cast<uint8_t>(raw[i]) |
                                          (static_cast<uint8_t>(raw[i + 1]) << 8)));
    }
    onset = 0;
    while (onset < left.size() && std::abs(int{left[onset]}) < 500)
      ++onset;
    if (onset == left.size()) onset = 0;
  }
  // Times count from the first sound the device played, not from its opening: loading a file
  // (a sound font above all) may take a while the first time.
  size_t Frame(int ms) const { return onset + static_cast<size_t>(SdlSound::kRate) * ms / 1000; }
  // Loudest sample between two times.
  int Peak(int fromMs, int toMs) const {
    int peak = 0;
    for (size_t i = Frame(fromMs); i < Frame(toMs) && i < left.size(); ++i) {
      peak = std::max(peak, std::abs(int{left[i]}));
    }
    return peak;
  }
  // The pitch between two times, from the zero crossings.
  double Hz(int fromMs, int toMs) const {
    int crossings = 0;
    for (size_t i = Frame(fromMs) + 1; i < Frame(toMs) && i < left.size(); ++i) {
      if ((left[i - 1] < 0) != (left[i] < 0)) ++crossings;
    }
    return crossings / 2.0 / ((toMs - fromMs) / 1000.0);
  }
  double PlayedMs() const { return (left.size() - onset) * 1000.0 / SdlSound::kRate; }
  // The loudness every 100 ms, to tell what went wrong.
  std::string Profile() const {
    std::string out;
    for (int ms = 0; ms < PlayedMs(); ms += 100)
      out += std::to_string(Peak(ms, ms + 100)) + " ";
    return "peaks every 100 ms: " + out;
  }
  size_t onset = 0;
};

constexpr int kLoud = 2000;
constexpr int kSilent = 50;

TEST_F(SoundFixture, AWaveIsHeardOnceAtItsOwnPitch) {
  WriteWave(dir / "alarm.wav", 440, 300);
  {
    SdlSound sound;
    sound.PlayWave((dir / "alarm.wav").string(), false);
    EXPECT_NEAR(sound.WaveDurationMs((dir / "alarm.wav").string()), 300, 2);
    Wait(700);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 550);
  EXPECT_GT(Peak(20, 260), kLoud);
  EXPECT_NEAR(Hz(20, 260), 440, 30);
  EXPECT_LT(Peak(350, 550), kSilent);
}

TEST_F(SoundFixture, ALoopGoesOnPastTheLengthOfItsWave) {
  WriteWave(dir / "alarm.wav", 440, 200);
  {
    SdlSound sound;
    sound.PlayWave((dir / "alarm.wav").string(), true);
    Wait(800);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 700);
  for (int at = 100; at < 700; at += 100)
    EXPECT_GT(Peak(at, at + 60), kLoud) << at;
}

TEST_F(SoundFixture, AWarningReplacesALoopAndPlaysOnce) {
  WriteWave(dir / "alarm.wav", 440, 200);
  WriteWave(dir / "warning.wav", 1320, 200);
  {
    SdlSound sound;
    sound.PlayWave((dir / "alarm.wav").string(), true);
    Wait(300);
    sound.PlayWave((dir / "warning.wav").string(), false);
    Wait(600);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 800);
  EXPECT_NEAR(Hz(30, 200), 440, 30);
  EXPECT_NEAR(Hz(370, 460), 1320, 60);
  EXPECT_LT(Peak(600, 800), kSilent);  // the loop is over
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
    Wait(500);
    sound.Stop();
    Wait(400);
    sound.PlayWave((dir / "warning.wav").string(), false);
    Wait(800);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 1500);
  // The windows leave a tenth of a second either way: on a busy machine the output runs a
  // little ahead of or behind the calls.
  EXPECT_GT(Peak(250, 400), kLoud);  // the loop was past its first pass
  EXPECT_LT(Peak(620, 780), kSilent);
  EXPECT_GT(Peak(1050, 1350), kLoud);
  EXPECT_NEAR(Hz(1050, 1350), 1320, 60);
}

TEST_F(SoundFixture, StopEndsAMidiTune) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI sound font (timgm6mb-soundfont)";
  const fs::path tune = dir / "tune.mid";
  WriteMidi(tune);
  bool playing = true;
  {
    SdlSound sound;
    sound.SendMediaCommand("PLAY " + tune.string());
    Wait(100);
    sound.Stop();
    playing = sound.MusicPlaying();
    Wait(600);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  EXPECT_FALSE(playing);
  ASSERT_GT(PlayedMs(), 500);
  EXPECT_LT(Peak(300, 500), kSilent);  // the second note would sound from 250 to 500 ms
}

TEST_F(SoundFixture, AFileThatCannotBeReadGivesTheDefaultSound) {
  WriteFile(dir / "broken.wav", "not a sound at all");
  for (const std::string name : {"missing.wav", "broken.wav"}) {
    {
      SdlSound sound;
      const std::string path = (dir / name).string();
      EXPECT_NEAR(sound.WaveDurationMs(path), 2 * SdlSound::kBeepMs + SdlSound::kBeepGapMs, 2);
      sound.PlayWave(path, false);
      Wait(600);
    }
    ReadOutput();
    SCOPED_TRACE(name + " " + Profile());
    ASSERT_GT(PlayedMs(), 480);
    EXPECT_GT(Peak(20, 130), kLoud);
    EXPECT_NEAR(Hz(20, 130), SdlSound::kBeepHz, 60);
    EXPECT_LT(Peak(400, 480), kSilent);
  }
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
    Wait(200);
    // The synthesizer reports the end only seconds after the last note has died away.
    playing = sound.MusicPlaying();
    Wait(1100);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 1050);
  EXPECT_TRUE(playing);
  EXPECT_GT(Peak(0, 450), kLoud);
  EXPECT_LT(Peak(950, 1050), kSilent);  // the notes end at 500 ms, and do not come again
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
    Wait(700);
  }
  ReadOutput();
  SCOPED_TRACE(Profile());
  ASSERT_GT(PlayedMs(), 550);
  // Decoded in advance, the tune comes out softer than through the music player.
  EXPECT_GT(Peak(0, 200), kLoud / 5);
  EXPECT_GT(Peak(400, 480), kLoud / 5);
}

TEST_F(SoundFixture, WithoutASoundDeviceNothingFails) {
  WriteWave(dir / "alarm.wav", 440, 200);
  for (const char* driver : {"dummy", "no-such-driver"}) {
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    SdlSound sound;
    sound.PlayWave((dir / "alarm.wav").string(), true);
    sound.PlayWave((dir / "missing.wav").string(), false);
    sound.SendMediaCommand("open type midiaudio");
    sound.SendMediaCommand("PLAY " + (dir / "missing.mid").string());
    EXPECT_FALSE(sound.MusicPlaying()) << driver;
    if (std::string(driver) != "dummy") {
      EXPECT_EQ(sound.WaveDurationMs((dir / "alarm.wav").string()), 0) << driver;
    }
  }
}

}  // namespace
}  // namespace vantrel
