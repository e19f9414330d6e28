// The wave and MIDI lengths the sound layer reads from the files themselves, and the bound
// that keeps a MIDI status from reporting "playing" for ever.
#include "platform/win32/win32_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/midi_length.h"
#include "platform/win32/wave_file.h"
#include "tests/win32/win32_test_folder.h"

namespace vantrel {
namespace {

void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id;
  PutLe(c, static_cast<uint32_t>(body.size()), 4);
  return c + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A silent 16-bit PCM wave of ms, with other chunks before its data when asked.
std::string Wave(int rate, int channels, int ms, const std::string& before = {}) {
  std::string fmt;
  PutLe(fmt, 1, 2);
  PutLe(fmt, channels, 2);
  PutLe(fmt, rate, 4);
  PutLe(fmt, rate * channels * 2, 4);
  PutLe(fmt, channels * 2, 2);
  PutLe(fmt, 16, 2);
  const std::string data(static_cast<size_t>(rate * ms / 1000 * channels * 2), '\0');
  const std::string body = "WAVE" + Chunk("fmt ", fmt) + before + Chunk("data", data);
  std::string riff = "RIFF";
  PutLe(riff, static_cast<uint32_t>(body.size()), 4);
  return riff + body;
}

TEST(Win32Sound, TakesAWaveFilesLengthFromItsHeaderAndTheBeepsForAnyOther) {
  testing::TestFolder folder;
  const std::string cut = Wave(22050, 1, 1000);
  // The beep that stands in is itself a wave, of the length given for it.
  const std::vector<uint8_t> beepWave = win32::BeepWave();
  const std::string beepBytes(beepWave.begin(), beepWave.end());
  const int32_t beep = win32::WaveDurationMs(beepBytes, beepBytes.size()).value_or(0);
  EXPECT_NEAR(beep, win32::kBeepTotalMs, 1);
  struct Case {
    const char* what;
    std::string path;
    int32_t ms;
  };
  const std::vector<Case> cases = {
      {"mono", folder.Write(L"mono.wav", Wave(22050, 1, 500)), 500},
      {"stereo after a list chunk",
       folder.Write(L"stereo.WAV", Wave(44100, 2, 250, Chunk("LIST", "INFOISFT\3\0\0\0abc"))), 250},
      {"data cut off at a quarter", folder.Write(L"cut.wav", cut.substr(0, 44 + 22050 / 2)), 250},
      {"missing", folder.Path(L"missing.wav"), beep},
      {"a folder", folder.Path(L""), beep},
      {"text", folder.Write(L"text.wav", "RIFF and more"), beep},
      {"no format chunk", folder.Write(L"bare.wav", "RIFF\4\0\0\0WAVE" + Chunk("data", "ab")),
       beep},
  };
  Win32Sound sound;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sound.WaveDurationMs(c.path), c.ms);
  }
}

std::string Quantity(uint32_t v) {
  std::string out(1, static_cast<char>(v & 0x7F));
  while (v >>= 7)
    out.insert(out.begin(), static_cast<char>(0x80 | (v & 0x7F)));
  return out;
}

std::string Track(const std::string& events) {
  std::string t = "MTrk";
  for (int shift : {24, 16, 8, 0})
    t.push_back(static_cast<char>((events.size() >> shift) & 0xFF));
  return t + events;
}

std::string Midi(int format, uint16_t division, const std::vector<std::string>& tracks) {
  std::string m = "MThd";
  m += std::string{0, 0, 0, 6, 0, static_cast<char>(format), 0, static_cast<char>(tracks.size())};
  m += static_cast<char>(division >> 8);
  m += static_cast<char>(division & 0xFF);
  for (const std::string& t : tracks)
    m += Track(t);
  return m;
}

const std::string kEnd = Quantity(0) + "\xFF\x2F" + std::string(1, '\0');

std::string Note(uint32_t delta, int key, uint32_t length) {
  return Quantity(delta) + "\x90" + static_cast<char>(key) + "\x64" + Quantity(length) + "\x80" +
         static_cast<char>(key) + std::string(1, '\0');
}

std::string Tempo(uint32_t delta, uint32_t micros) {
  return Quantity(delta) + "\xFF\x51\x03" + static_cast<char>(micros >> 16) +
         static_cast<char>((micros >> 8) & 0xFF) + static_cast<char>(micros & 0xFF);
}

TEST(Win32Sound, ReadsAMidiFilesPlayingTimeThroughItsTempoChanges) {
  // Two quarter notes at 120 a minute (96 ticks a quarter): half a second.
  const std::string two = Note(0, 60, 48) + Note(0, 67, 48) + kEnd;
  // The same with running status: the second note's status bytes left out.
  const std::string running = Quantity(0) + "\x90\x3C\x64" + Quantity(48) + "\x3C" +
                              std::string(1, '\0') + Quantity(0) + "\x43\x64" + Quantity(48) +
                              "\x43" + std::string(1, '\0') + kEnd;
  std::string rmid = "RIFF";
  const std::string inner = Midi(0, 96, {two});
  PutLe(rmid, static_cast<uint32_t>(4 + 8 + inner.size()), 4);
  rmid += "RMID" + Chunk("data", inner);
  const std::string whole = Midi(0, 96, {Note(0, 60, 96) + Note(0, 62, 96) + kEnd});
  struct Case {
    const char* what;
    std::string bytes;
    int64_t ms;
  };
  const std::vector<Case> cases = {
      {"two quarter notes", Midi(0, 96, {two}), 500},
      {"running status", Midi(0, 96, {running}), 500},
      {"twice the tempo after one quarter",
       Midi(0, 96,
            {Tempo(0, 500000) + Note(0, 60, 96) + Tempo(0, 250000) + Note(0, 62, 96) + kEnd}),
       750},
      {"the longest track of several, tempo in the first",
       Midi(1, 480,
            {Tempo(0, 1000000) + kEnd, Note(0, 60, 480) + kEnd,
             Note(0, 60, 480) + Note(480, 62, 480) + kEnd}),
       3000},
      {"time code, 25 frames of 40 ticks", Midi(0, 0xE728, {Note(0, 60, 1500) + kEnd}), 1500},
      {"in a RIFF file", rmid, 500},
      {"cut before its end marker", whole.substr(0, whole.size() - 4), 1000},
      {"cut inside its last event", whole.substr(0, whole.size() - 6), 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(win32::MidiDurationMs(c.bytes), c.ms);
  }
  for (const std::string& junk : {std::string(), std::string("MThd"), std::string("RIFF1234WAVE"),
                                  std::string("MThd\0\0\0\6\0\0\0\1\0\0", 14)}) {
    EXPECT_EQ(win32::MidiDurationMs(junk), std::nullopt);
  }
}

TEST(Win32Sound, NeverReportsMusicPlayingLongerThanTheFileLasts) {
  testing::TestFolder folder;
  const std::string song = folder.Write(L"two notes; short.mid",
                                        Midi(0, 96, {Note(0, 60, 48) + Note(0, 67, 48) + kEnd}));
  EXPECT_EQ(Win32Sound::MusicBoundMs(song), 500 + Win32Sound::kMusicMarginMs);
  EXPECT_EQ(Win32Sound::MusicBoundMs(folder.Write(L"junk.mid", "not music")),
            Win32Sound::kUnknownMusicBoundMs);

  uint64_t now = 1'000'000;
  Win32Sound sound([&now] { return now; });
  EXPECT_FALSE(sound.MusicPlaying());
  sound.SendMediaCommand("open type midiaudio");
  sound.SendMediaCommand("PLAY " + song);
  if (!sound.MusicPlaying()) GTEST_SKIP() << "no MIDI sequencer here: the music never started";
  now += 500 + Win32Sound::kMusicMarginMs;
  now += 1;
  EXPECT_FALSE(sound.MusicPlaying());
  sound.SendMediaCommand("play \"" + song + "\"");
  EXPECT_TRUE(sound.MusicPlaying());
  sound.Stop();
  EXPECT_FALSE(sound.MusicPlaying());
}

}  // namespace
}  // namespace vantrel
