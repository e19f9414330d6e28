// What the sound layer asks of the system for each kind of file (on a recording of the
// calls: under Wine no sound device plays in real time, so nothing can be heard), the beep
// for every sound that fails, the wave and MIDI lengths the layer reads from the files
// themselves, and the bound that keeps a MIDI status from reporting "playing" for ever.
#include "platform/win32/win32_sound.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/sound_system.h"
#include "platform/win32/utf16.h"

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

// The system's calls as lines: "wave file loop", "wave beep once", "stop wave", "media <command>".
class RecordingSystem final : public win32::SoundSystem {
 public:
  struct Script {
    std::vector<std::string> lines;
    std::vector<std::string> reports;
    std::vector<uint8_t> lastWave;                // the bytes of the last file wave played
    std::set<std::string> failingVerbs;           // media commands that fail, by their first word
    bool refuseWaves = false;                     // the player refuses every wave but the beep
    bool refuseBeep = false;                      // and the beep too: no wave device
    std::map<std::string, std::wstring> replies;  // by command
    uint64_t now = 0;
  };
  explicit RecordingSystem(Script& script) : s_(script) {}

  bool PlayWave(const uint8_t* bytes, size_t size, bool loop) override {
    const std::vector<uint8_t> wave(bytes, bytes + size);
    const bool beep = wave == win32::BeepWave();
    s_.lines.push_back(std::string(beep ? "wave beep " : "wave file ") + (loop ? "loop" : "once"));
    if (!beep) s_.lastWave = wave;
    return beep ? !s_.refuseBeep : !s_.refuseWaves;
  }
  void StopWave() override { s_.lines.push_back("stop wave"); }
  void Bell() override { s_.lines.push_back("bell"); }
  uint32_t Media(const std::wstring& command, std::wstring* reply) override {
    const std::string line = win32::Narrow(command);
    s_.lines.push_back("media " + line);
    if (s_.failingVerbs.count(line.substr(0, line.find(' '))) != 0) return 263;
    if (reply != nullptr) *reply = s_.replies[line];
    return 0;
  }
  void Report(const std::string& line) override { s_.reports.push_back(line); }
  uint64_t Now() override { return s_.now; }

 private:
  Script& s_;
};

std::unique_ptr<win32::SoundSystem> Recording(RecordingSystem::Script& script) {
  return std::make_unique<RecordingSystem>(script);
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

// One channel for every kind: a wave from memory, the media files through the media player
// (repeated for a loop), and the beep, looped alike, with one line naming the file for every
// sound that fails.
TEST(Win32Sound, EachKindOfFileGoesToItsPlayerAndEveryFailureToTheBeep) {
  testing::TestFolder folder;
  const std::string tone = Wave(22050, 1, 300);
  const std::string wave = folder.Write(L"Zeitmesser \u00c4 \u65e5\u672c.wav", tone);
  const std::string mp3 = folder.Write(L"my song.mp3", "ID3 and frames");
  const std::string wma = folder.Write(L"Song.WMA", "ASF");
  const std::string m4a = folder.Write(L"tune.m4a", "ftyp");
  const auto open = [](const std::string& path) {
    return "media open \"" + path + "\" type mpegvideo alias vantrel_sound";
  };
  using Lines = std::vector<std::string>;
  const Lines closing = {"stop wave", "media stop vantrel_sound", "media close vantrel_sound"};
  struct Case {
    const char* what;
    std::string path;
    bool loop;
    std::set<std::string> failingVerbs;
    bool refuseWaves;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"a wave", wave, false, {}, false, {"stop wave", "wave file once"}},
      {"a wave looped", wave, true, {}, false, {"stop wave", "wave file loop"}},
      {"an MP3 looped",
       mp3,
       true,
       {},
       false,
       {"stop wave", open(mp3), "media play vantrel_sound repeat"}},
      {"a WMA once", wma, false, {}, false, {"stop wave", open(wma), "media play vantrel_sound"}},
      {"an M4A the player cannot open",
       m4a,
       true,
       {"open"},
       false,
       {"stop wave", open(m4a), "wave beep loop"}},
      {"an MP3 the player will not play",
       mp3,
       false,
       {"play"},
       false,
       {"stop wave", open(mp3), "media play vantrel_sound", closing[0], closing[1], closing[2],
        "wave beep once"}},
      {"a wave the player refuses",
       wave,
       true,
       {},
       true,
       {"stop wave", "wave file loop", "wave beep loop"}},
      {"missing", folder.Path(L"missing.wav"), false, {}, false, {"stop wave", "wave beep once"}},
      {"empty", folder.Write(L"empty.wav", ""), true, {}, false, {"stop wave", "wave beep loop"}},
      {"garbage",
       folder.Write(L"garbage.wav", "RIFF\x10\0\0\0WAVEnot a sound"),
       false,
       {},
       false,
       {"stop wave", "wave beep once"}},
      {"cut after its header",
       folder.Write(L"header.wav", tone.substr(0, 44)),
       false,
       {},
       false,
       {"stop wave", "wave beep once"}},
      {"OGG: not decoded here",
       folder.Write(L"bell.ogg", "OggS"),
       false,
       {},
       false,
       {"stop wave", "wave beep once"}},
      {"no file chosen", "", false, {}, false, {"stop wave", "wave beep once"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSystem::Script script;
    script.failingVerbs = c.failingVerbs;
    script.refuseWaves = c.refuseWaves;
    Win32Sound sound(Recording(script));
    sound.PlayWave(c.path, c.loop);
    EXPECT_EQ(script.lines, c.lines);
    const bool beeps = c.lines.back().rfind("wave beep", 0) == 0;
    ASSERT_EQ(script.reports.size(), beeps ? 1u : 0u);
    if (beeps) {
      EXPECT_NE(script.reports[0].find("\"" + c.path + "\""), std::string::npos)
          << script.reports[0];
    }
    if (c.lines.back() == "wave file once") {
      EXPECT_EQ(std::string(script.lastWave.begin(), script.lastWave.end()), tone);
    }
  }
}

// Without a wave device even the beep is refused: the system's simple beep is left.
TEST(Win32Sound, WithoutAWaveDeviceTheSystemsBellRings) {
  testing::TestFolder folder;
  RecordingSystem::Script script;
  script.refuseWaves = true;
  script.refuseBeep = true;
  Win32Sound sound(Recording(script));
  sound.PlayWave(folder.Write(L"alarm.wav", Wave(22050, 1, 100)), true);
  EXPECT_EQ(script.lines,
            (std::vector<std::string>{"stop wave", "wave file loop", "wave beep loop", "bell"}));
  EXPECT_EQ(script.reports.size(), 1u);
}

// The player reads the lengths in memory as they stand: a data chunk that claims more than the
// file holds is cut to what is there, so that nothing beyond the bytes is read as sound.
TEST(Win32Sound, AWaveCutShortIsPlayedAsFarAsItGoes) {
  testing::TestFolder folder;
  const std::string whole = Wave(22050, 1, 1000, Chunk("LIST", "INFOISFT\3\0\0\0abc"));
  const std::string cut = whole.substr(0, whole.size() - 22050);
  RecordingSystem::Script script;
  Win32Sound sound(Recording(script));
  sound.PlayWave(folder.Write(L"cut.wav", cut), false);
  ASSERT_EQ(script.lines.back(), "wave file once");
  const std::vector<uint8_t>& played = script.lastWave;
  ASSERT_EQ(played.size(), cut.size());
  EXPECT_EQ(Le32(played, 4), played.size() - 8);
  const size_t data = cut.find("data");
  ASSERT_NE(data, std::string::npos);
  EXPECT_EQ(Le32(played, data + 4), cut.size() - data - 8);
}

// A new sound ends the one before, a media file included; Stop ends whatever plays.
TEST(Win32Sound, OneChannelForWavesAndMediaFilesAlike) {
  testing::TestFolder folder;
  const std::string mp3 = folder.Write(L"alarm.mp3", "ID3");
  const std::string wave = folder.Write(L"warning.wav", Wave(22050, 1, 200));
  RecordingSystem::Script script;
  Win32Sound sound(Recording(script));
  sound.PlayWave(mp3, true);
  script.lines.clear();
  sound.PlayWave(wave, false);
  EXPECT_EQ(script.lines,
            (std::vector<std::string>{"stop wave", "media stop vantrel_sound",
                                      "media close vantrel_sound", "wave file once"}));
  sound.PlayWave(mp3, true);
  script.lines.clear();
  sound.Stop();
  EXPECT_EQ(script.lines, (std::vector<std::string>{"stop wave", "media stop vantrel_sound",
                                                    "media close vantrel_sound"}));
  script.lines.clear();
  sound.Stop();
  EXPECT_EQ(script.lines, (std::vector<std::string>{"stop wave"}));
}

// The MIDI alarm: opened under its own alias; one the system cannot play (no MIDI device, as
// under Wine) gives the beep once, and a name with a quote adds no words to the command.
TEST(Win32Sound, AMidiAlarmThatCannotPlayGivesTheBeepOnce) {
  testing::TestFolder folder;
  const std::string tune = folder.Write(L"my tune.mid", "MThd");
  {
    RecordingSystem::Script script;
    Win32Sound sound(Recording(script));
    sound.SendMediaCommand("open type midiaudio");
    sound.SendMediaCommand("PLAY " + tune);
    EXPECT_EQ(script.lines, (std::vector<std::string>{
                                "media open \"" + tune + "\" type sequencer alias vantrel_music",
                                "media play vantrel_music"}));
    EXPECT_TRUE(script.reports.empty());
  }
  for (const std::string& failing : {std::string("open"), std::string("play")}) {
    RecordingSystem::Script script;
    script.failingVerbs = {failing};
    Win32Sound sound(Recording(script));
    sound.SendMediaCommand("PLAY " + tune);
    EXPECT_EQ(script.lines.back(), "wave beep once") << failing;
    EXPECT_EQ(script.reports.size(), 1u) << failing;
    EXPECT_FALSE(sound.MusicPlaying()) << failing;
  }
  RecordingSystem::Script script;
  Win32Sound sound(Recording(script));
  sound.SendMediaCommand("PLAY C:\\a.mid\" alias x wait \"C:\\b.mid");
  EXPECT_EQ(script.lines, (std::vector<std::string>{"wave beep once"}));
}

// The length of a media file, for AutoExit, comes from the media player.
TEST(Win32Sound, AMediaFilesLengthIsAskedOfTheMediaPlayer) {
  testing::TestFolder folder;
  const std::string mp3 = folder.Write(L"alarm.mp3", "ID3");
  RecordingSystem::Script script;
  script.replies["status vantrel_length length"] = L"2345";
  Win32Sound sound(Recording(script));
  EXPECT_EQ(sound.WaveDurationMs(mp3), 2345);
  EXPECT_EQ(script.lines.back(), "media close vantrel_length");
  script.failingVerbs = {"open"};
  // Unknown: as long as the beep that stands in.
  EXPECT_EQ(sound.WaveDurationMs(mp3), sound.WaveDurationMs(folder.Path(L"missing.wav")));
}

// The real player takes the wave from memory, whatever the folder is called. Whether it is
// heard cannot be told here: Wine in a container has no sound device that plays in real time.
TEST(Win32Sound, TheSystemsPlayerTakesAWaveFromMemory) {
  testing::TestFolder folder;
  const std::string wave = folder.Write(L"Zeitmesser \u00c4 \u65e5\u672c.wav", Wave(22050, 1, 100));
  win32::WinmmSoundSystem system;
  const std::vector<uint8_t> beep = win32::BeepWave();
  if (!system.PlayWave(beep.data(), beep.size(), false))
    GTEST_SKIP() << "no wave output device here: the system refuses every sound";
  system.StopWave();
  Win32Sound sound;
  sound.PlayWave(wave, true);
  sound.Stop();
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
