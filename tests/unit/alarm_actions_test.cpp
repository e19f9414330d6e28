/*
 * Drives the alarm functions on the fake platform and compares what they did with the lines the
 * fakes logged. A test puts its case into ctx.settings and ctx.state, empties fp.log, calls a
 * function such as SoundAlarm and reads the log through Actions, where the order of the lines is
 * part of the expectation. SoundAlarm is the hub: by the settings it centres the window, plays the
 * sound, notifies the desktop, starts the chosen program and arms the exit timer. Instead of
 * waiting for timers, the tests call TimerTick, AlarmFlashTick and AutoExitTick directly.
 */
#include "timer/alarm_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/app_context.h"
#include "settings/program_paths.h"
#include "settings/settings_file.h"
#include "tests/unit/app_fixture.h"
#include "timer/timer_engine.h"

namespace vantrel {
namespace {

struct AlarmFixture : testing::AppFixture {
  void SetUp() override {
    fp.surface.logDrawing = false;
    // The size given is that of the client area; the border adds 4 pixels on each side, so the
    // window is 408 x 208 outside.
    fp.window.Create({"Vantrel", {10, 20}, {400, 200}, "ringer"});
    // Drops what the set-up logged, so that a test which doesn't clear the log itself still sees
    // just its own actions.
    fp.log.clear();
  }
  // The log without drawing and menu lines, and without the notification that every alarm
  // sends unless asked for: what the alarm did, in order.
  std::vector<std::string> Actions(bool withNotifications = false) const {
    std::vector<std::string> out;
    for (const auto& line : fp.log) {
      // With position 0, rfind can match only at the start of the line, so a line that merely
      // mentions one of these prefixes further on is kept.
      if (line.rfind("surface.", 0) == 0 || line.rfind("menus.", 0) == 0) continue;
      if (!withNotifications && line.rfind("notifications.", 0) == 0) continue;
      out.push_back(line);
    }
    return out;
  }
  // Writes a real file, since SoundAlarm looks on the disk before it starts a program. The
  // returned path is what AlarmApplication takes.
  std::string MakeProgram(const std::string& name) {
    dir.Write(name, "#!/bin/sh\n");
    return dir / name;
  }
};

using Lines = std::vector<std::string>;

TEST_F(AlarmFixture, PlaysTheAlarmSoundByTheTypeOfItsFile) {
  // The ending picks the player, whatever its letter case: /s/ALARM.WAV goes to PlayWave,
  // /s/Tune.MID to two media commands. The dot counts: .wav alone is a wave, while wav and
  // /s/aflac have no known type and play nothing. AlarmContinuous turns once into loop for the
  // wave-like files and leaves the MIDI commands as they are.
  const struct {
    const char* file;
    int32_t continuous;
    Lines alarm;  // SoundAlarm
    Lines test;   // TestAlarm: a wave never loops
  } cases[] = {
      {"/s/alarm.wav",
       0,
       {"sound.PlayWave /s/alarm.wav once"},
       {"sound.PlayWave /s/alarm.wav once"}},
      {"/s/alarm.wav",
       1,
       {"sound.PlayWave /s/alarm.wav loop"},
       {"sound.PlayWave /s/alarm.wav once"}},
      {"/s/ALARM.WAV",
       1,
       {"sound.PlayWave /s/ALARM.WAV loop"},
       {"sound.PlayWave /s/ALARM.WAV once"}},
      {".wav", 0, {"sound.PlayWave .wav once"}, {"sound.PlayWave .wav once"}},
      {"/s/Tune.MID",
       1,
       {"sound.SendMediaCommand open type midiaudio", "sound.SendMediaCommand PLAY /s/Tune.MID"},
       {"sound.SendMediaCommand open type midiaudio", "sound.SendMediaCommand PLAY /s/Tune.MID"}},
      // What the layer decodes is wave-like: looped when continuous, never a box.
      {"/s/My Song.MP3",
       1,
       {"sound.PlayWave /s/My Song.MP3 loop"},
       {"sound.PlayWave /s/My Song.MP3 once"}},
      {"/usr/share/sounds/alarm-clock-elapsed.oga",
       1,
       {"sound.PlayWave /usr/share/sounds/alarm-clock-elapsed.oga loop"},
       {"sound.PlayWave /usr/share/sounds/alarm-clock-elapsed.oga once"}},
      {"/s/a.ogg", 0, {"sound.PlayWave /s/a.ogg once"}, {"sound.PlayWave /s/a.ogg once"}},
      {"/s/a.Opus", 1, {"sound.PlayWave /s/a.Opus loop"}, {"sound.PlayWave /s/a.Opus once"}},
      {"/s/a.flac", 1, {"sound.PlayWave /s/a.flac loop"}, {"sound.PlayWave /s/a.flac once"}},
      // Not decoded by this layer (another one plays it): no known type.
      {"/s/a.wma", 1, {}, {}},
      {"/s/aflac", 1, {}, {}},
      {"/s/alarm.wave", 0, {}, {}},
      {"/s/alarm", 0, {}, {}},
      {"wav", 0, {}, {}},
      {"", 0, {}, {}},
  };
  // Both functions get the same file and the same AlarmContinuous, with the log emptied before
  // each, so a difference between the two columns comes from the function called.
  for (const auto& c : cases) {
    ctx.settings.AlarmSoundFile = c.file;
    ctx.settings.AlarmContinuous = c.continuous;
    ctx.settings.AlarmSound = 1;
    fp.log.clear();
    SoundAlarm(ctx);
    EXPECT_EQ(Actions(), c.alarm) << c.file;

    // Test Alarm plays whatever AlarmSound says.
    ctx.settings.AlarmSound = 0;
    fp.log.clear();
    TestAlarm(ctx);
    EXPECT_EQ(Actions(), c.test) << c.file;
  }
}

// The alarm runs through at once: no box holds the countdown below zero.
TEST_F(AlarmFixture, AnMp3AlarmShowsNoBoxAndTheProgramStartsRightAfterIt) {
  // AlarmSound and AlarmContinuous keep their defaults here, which is why the sound is expected,
  // and as a single pass.
  ctx.settings.AlarmSoundFile = "/s/song.mp3";
  ctx.settings.RunOnAlarm = 1;
  ctx.state.AlarmApplication = MakeProgram("app.sh");
  SoundAlarm(ctx);
  EXPECT_TRUE(fp.dialogs.messages.empty());
  EXPECT_EQ(Actions(), (Lines{"sound.PlayWave /s/song.mp3 once",
                              "shell.StartProgram " + ctx.state.AlarmApplication}));
}

// Where the layer decodes other endings, those are the wave-like ones.
TEST_F(AlarmFixture, TheWaveLikeEndingsAreTheLayers) {
  // Replaces the fake's list, so .ogg, wave-like in the table above, now plays nothing while .wma
  // gains a player. The file /s/a.WMA shows that letter case doesn't matter against this list
  // either.
  fp.sound.decodedEndings = {".mp3", ".wma", ".m4a"};
  ctx.settings.AlarmContinuous = 1;
  for (const char* file : {"/s/a.WMA", "/s/a.m4a", "/s/a.ogg"}) {
    ctx.settings.AlarmSoundFile = file;
    fp.log.clear();
    SoundAlarm(ctx);
    const Lines expected = std::string(file) == "/s/a.ogg"
                               ? Lines{}
                               : Lines{std::string("sound.PlayWave ") + file + " loop"};
    EXPECT_EQ(Actions(), expected) << file;
  }
}

// The two functions read opposite switches. With AlarmSound at 0, SoundAlarm is silent but still
// starts the program; TestAlarm plays the file in spite of the 0 and starts nothing although
// RunOnAlarm is 1.
TEST_F(AlarmFixture, AlarmSoundOffPlaysNothingAndTestAlarmStartsNoProgram) {
  ctx.settings.AlarmSound = 0;
  ctx.settings.AlarmSoundFile = "/s/alarm.wav";
  ctx.settings.RunOnAlarm = 1;
  ctx.state.AlarmApplication = MakeProgram("app.sh");
  SoundAlarm(ctx);
  EXPECT_EQ(Actions(), (Lines{"shell.StartProgram " + ctx.state.AlarmApplication}));

  fp.log.clear();
  TestAlarm(ctx);
  EXPECT_EQ(Actions(), (Lines{"sound.PlayWave /s/alarm.wav once"}));
}

// Unlike the alarm, the warning isn't sorted by ending: the .MID goes to PlayWave instead of the
// media commands, and a name with no ending is handed over just the same.
TEST_F(AlarmFixture, TheWarningGoesToTheWavePlayerWhateverItsType) {
  for (const char* file : {"/s/warning.wav", "/s/Beep.MID", "/s/beep.mp3", "/s/none"}) {
    ctx.settings.WarningSoundFile = file;
    fp.log.clear();
    PlayWarning(ctx);
    EXPECT_EQ(Actions(), (Lines{std::string("sound.PlayWave ") + file + " once"}));
  }
}

TEST_F(AlarmFixture, TheProgramStartsOnlyWhenItIsAnExistingPlainFile) {
  ctx.settings.AlarmSound = 0;
  // MakeProgram runs while the table is built, so off.sh exists as well and nothing but its
  // RunOnAlarm of 0 keeps it from starting.
  const struct {
    const char* name;
    std::string app;
    int32_t runOnAlarm;
    bool starts;
  } cases[] = {
      {"nothing chosen", "", 1, false},
      {"missing file", dir / "gone.sh", 1, false},
      {"a folder", dir.path(), 1, false},
      {"switched off", MakeProgram("off.sh"), 0, false},
      {"existing file", MakeProgram("on.sh"), 1, true},
  };
  for (const auto& c : cases) {
    ctx.state.AlarmApplication = c.app;
    ctx.settings.RunOnAlarm = c.runOnAlarm;
    fp.log.clear();
    SoundAlarm(ctx);
    EXPECT_EQ(Actions(), c.starts ? Lines{"shell.StartProgram " + c.app} : Lines{}) << c.name;
  }
}

// RunApplication doesn't look for the file first, as SoundAlarm does: even an empty path reaches
// StartProgram. The path travels as one string, so its blanks and its semicolon split nothing, and
// a failed start brings up no box.
TEST_F(AlarmFixture, RunNowHandsTheWholePathOverAndReportsNoFailure) {
  ctx.state.AlarmApplication = "/opt/my tools/alarm; echo hi.exe";
  fp.shell.startSucceeds = false;
  RunApplication(ctx);
  ctx.state.AlarmApplication.clear();
  RunApplication(ctx);
  EXPECT_EQ(Actions(),
            (Lines{"shell.StartProgram /opt/my tools/alarm; echo hi.exe", "shell.StartProgram "}));
  EXPECT_TRUE(fp.dialogs.messages.empty());
}

TEST_F(AlarmFixture, StartsTheProgramByTheNameItHasOnDisk) {
  const std::string real = MakeProgram("Alarm.SH");
  // On a host that tells case apart no alarm.sh exists, so SoundAlarm has to find Alarm.SH in the
  // folder and hand over that name.
  ctx.state.AlarmApplication = dir / "alarm.sh";
  ctx.settings.RunOnAlarm = 1;
  ctx.settings.AlarmSound = 0;
  SoundAlarm(ctx);
  // Where names tell case apart only the name on disk starts it; elsewhere the given one does.
  const std::string started = fake::kHostTellsCaseApart ? real : ctx.state.AlarmApplication;
  EXPECT_EQ(Actions(), (Lines{"shell.StartProgram " + started}));
}

TEST_F(AlarmFixture, SelectionDialogsStartOnTheCurrentValueAndCancelKeepsIt) {
  struct Case {
    void (*select)(AppContext&);
    const char* title;
    const char* filterName;
    const char* filterPattern;
    // A reference into ctx, so the test sets and reads the very string that select changes.
    std::string& field;
    bool oldFilter;
  };
  constexpr const char* kSounds = "*.wav;*.mid;*.mp3;*.ogg;*.oga;*.opus;*.flac";
  const Case cases[] = {
      {SelectAlarmSound, "Select Alarm Sound", "Sound files", kSounds, ctx.settings.AlarmSoundFile,
       true},
      {SelectWarningSound, "Select Warning Sound", "Sound files", kSounds,
       ctx.settings.WarningSoundFile, true},
      {SelectApplication, "Select Alarm Applicaton", "EXE", "*.exe", ctx.state.AlarmApplication,
       false},
  };
  for (const auto& c : cases) {
    c.field = "/old/value";
    // Emptied for each case, so the two requests counted below are its own: the cancelled one and
    // the answered one.
    fp.dialogs.openFiles.clear();
    c.select(ctx);  // Cancel
    EXPECT_EQ(c.field, "/old/value") << c.title;
    fp.dialogs.openFileAnswers.push_back("/new/Chosen File.MID");
    c.select(ctx);
    EXPECT_EQ(c.field, "/new/Chosen File.MID") << c.title;

    ASSERT_EQ(fp.dialogs.openFiles.size(), 2u);
    // Both requests must start at /old/value: the first was cancelled and changed nothing, and the
    // second was made before its answer was stored.
    for (size_t i = 0; i < 2; ++i) {
      const OpenFileRequest& request = fp.dialogs.openFiles[i];
      EXPECT_EQ(request.title, c.title);
      EXPECT_EQ(request.filterName, c.filterName);
      EXPECT_EQ(request.filterPattern, c.filterPattern);
      // The sound dialogs offer one further filter with a shorter list of endings; the application
      // dialog has just its EXE filter.
      ASSERT_EQ(request.moreFilters.size(), c.oldFilter ? 1u : 0u);
      if (c.oldFilter) {
        EXPECT_EQ(request.moreFilters[0].name, "WAV");
        EXPECT_EQ(request.moreFilters[0].pattern, "*.wav;*.mid;*.mp3");
      }
      EXPECT_EQ(request.offset, (Point{100, 100}));
      EXPECT_EQ(request.initialPath, "/old/value");
    }
  }
  // With no program chosen the dialog gets an empty start path. The queued answers are used up by
  // now, so this call is a Cancel.
  ctx.state.AlarmApplication.clear();
  SelectApplication(ctx);
  EXPECT_EQ(fp.dialogs.openFiles.back().initialPath, "");
}

TEST_F(AlarmFixture, ANameWithALineBreakIsRefusedAndTheOldValueStays) {
  struct Case {
    void (*select)(AppContext&);
    const char* title;
    std::string& field;
  };
  const Case cases[] = {
      {SelectAlarmSound, "Select Alarm Sound", ctx.settings.AlarmSoundFile},
      {SelectWarningSound, "Select Warning Sound", ctx.settings.WarningSoundFile},
      {SelectApplication, "Select Alarm Applicaton", ctx.state.AlarmApplication},
  };
  for (const auto& c : cases) {
    // One name holds line feeds and the other a lone carriage return, so each of the two
    // characters has to be refused by itself.
    for (const std::string chosen : {"/a\nTimerMax= 5\nx.wav", "/b\r.wav"}) {
      SCOPED_TRACE(c.title + (": " + chosen));
      c.field = "/old/value";
      // Cleared for each name, so that exactly one box is counted per refusal. After both loops
      // messages[0] is therefore the box for the carriage return name, which the last check reads.
      fp.dialogs.messages.clear();
      fp.dialogs.openFileAnswers.push_back(chosen);
      c.select(ctx);
      EXPECT_EQ(c.field, "/old/value");
      ASSERT_EQ(fp.dialogs.messages.size(), 1u);
      EXPECT_EQ(fp.dialogs.messages[0].title, c.title);
      EXPECT_EQ(fp.dialogs.messages[0].icon, MessageIcon::Exclamation);
    }
  }
  // The box names the file with its line breaks written out.
  EXPECT_NE(fp.dialogs.messages[0].text.find("/b\\r.wav"), std::string::npos);
}

TEST_F(AlarmFixture, ARefusedSoundNameAddsNoKeyToTheSettingsFile) {
  Settings(ctx, "get");  // no file yet: the defaults
  // Written out as it is, this name would put TimerMax= 5 on a line of its own, and the next read
  // could take it for a key. Since the name is refused, TimerMax comes back as 60.
  fp.dialogs.openFileAnswers.push_back(dir / "a\nTimerMax= 5\nx.wav");
  SelectAlarmSound(ctx);
  Settings(ctx, "save");
  // A second context reads the saved file afresh, so the values checked below don't come from what
  // ctx still holds in memory.
  AppContext reread(fp.platform(), DecideProgramPaths(fp.platform().files));
  Settings(reread, "get");
  EXPECT_EQ(reread.settings.TimerMax, 60);
  EXPECT_EQ(reread.settings.AlarmSoundFile, ctx.settings.AlarmSoundFile);
  EXPECT_EQ(reread.settings.AlarmSoundFile, dir / "support/alarm.wav");
}

// The whole alarm from the tick that reaches zero, every optional step switched on.
TEST_F(AlarmFixture, TheAlarmSequenceRunsItsStepsInOrder) {
  AppSettings& s = ctx.settings;
  s.MainMode = 2;
  // One second left and the timer on: a single TimerTick reaches zero and sets off the alarm.
  s.TimerValue = 1;
  s.TimerOn = 1;
  s.CenterOnAlarm = 1;
  s.AlarmVisual = 1;
  s.AlarmSound = 1;
  s.AlarmContinuous = 1;
  s.AlarmSoundFile = "/s/alarm.wav";
  s.AlarmText = 1;
  s.AlarmMessage = "Tea!";
  s.RunOnAlarm = 1;
  s.AutoExit = 1;
  ctx.state.AlarmApplication = MakeProgram("app.sh");
  // This length becomes the delay of timer 402, so the exit waits for one pass of the sound even
  // though the sound loops.
  fp.sound.waveMs["/s/alarm.wav"] = 1234;
  // Centring gives (1920 - 408) / 2 = 756 and (1040 - 208) / 2 = 416, the place in the window.Move
  // line below.
  fp.window.screen = {0, 0, 1920, 1040};  // the window is 408 x 208 outside

  TimerTick(ctx);
  // The order is part of the check: the window is shown and centred before the flashing and the
  // sound begin, and the exit timer is armed after the program has started. The message is
  // modeless, so the steps behind it don't wait for an answer.
  EXPECT_EQ(Actions(true), (Lines{
                               "window.Show 9",
                               "window.Move 756,416",
                               "window.SetTimer 401 500",
                               "sound.PlayWave /s/alarm.wav loop",
                               "notifications.ShowAlarm Tea!",
                               "dialogs.ShowMessageModeless Tea!",
                               "shell.StartProgram " + ctx.state.AlarmApplication,
                               "window.SetTimer 402 1234",
                               "window.KillTimer 400",
                           }));
  ASSERT_EQ(fp.dialogs.modelessMessages.size(), 1u);
  EXPECT_FALSE(fp.dialogs.modelessMessages[0].title.has_value());
  EXPECT_EQ(fp.dialogs.modelessMessages[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(fp.dialogs.messages.empty());  // nothing held the sequence up
}

// The desktop hears of every alarm, whichever of the alarm's own steps are switched on, and
// stopping the alarm withdraws the notification once.
TEST_F(AlarmFixture, EveryAlarmNotifiesTheDesktopAndStoppingWithdrawsIt) {
  // With sound, text and flashing all off, a notification can't be a side effect of one of those
  // steps.
  AppSettings& s = ctx.settings;
  s.AlarmSound = 0;
  s.AlarmText = 0;
  s.AlarmVisual = 0;
  StopAlarm(ctx);  // no alarm yet: nothing to withdraw
  EXPECT_EQ(fp.notifications.closed, 0);

  // An empty AlarmMessage isn't shown as it is: the notification falls back to a fixed text.
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {{"Tea!", "Tea!"}, {"", "Time is up!"}};
  for (const auto& c : cases) {
    s.AlarmMessage = c.message;
    fp.notifications.shown.clear();
    fp.notifications.closed = 0;
    SoundAlarm(ctx);
    EXPECT_EQ(fp.notifications.shown, Lines{c.shown}) << c.message;
    // The second call finds the alarm already ended, so closed stays at 1.
    StopAlarm(ctx);
    StopAlarm(ctx);
    EXPECT_EQ(fp.notifications.closed, 1) << c.message;
  }
}

TEST_F(AlarmFixture, CentresOnTheScreenTheWindowIsOn) {
  // Half of the free space is added to the screen's own left and top. In the second case (1280 -
  // 401) / 2 = 439.5 becomes 440 while (994 - 201) / 2 = 396.5 becomes 396, so a half is neither
  // always raised nor always cut. In the third, (800 - 900) / 2 = -50 stays negative.
  const struct {
    Rect screen;
    Rect window;
    Point expected;
  } cases[] = {
      {{0, 0, 1920, 1040}, {5, 5, 405, 205}, {760, 420}},
      // A second screen to the right with a panel on top; half pixels go to the even side.
      {{1920, 30, 3200, 1024}, {0, 0, 401, 201}, {1920 + 440, 30 + 396}},
      // Larger than the screen: centred all the same, past its edges.
      {{0, 0, 800, 600}, {100, 100, 1000, 600}, {-50, 50}},
  };
  ctx.settings.CenterOnAlarm = 1;
  ctx.settings.AlarmSound = 0;
  for (const auto& c : cases) {
    fp.window.screen = c.screen;
    fp.window.outer = c.window;
    SoundAlarm(ctx);
    EXPECT_EQ(fp.window.outer.left, c.expected.x);
    EXPECT_EQ(fp.window.outer.top, c.expected.y);
    // Centring moves the window without resizing it, also where it is wider than the screen.
    EXPECT_EQ(fp.window.outer.Width(), c.window.Width());
  }
}

TEST_F(AlarmFixture, FlashesForTenSecondsAndLeavesTheColoursAsTheyWere) {
  ctx.state.MainFG = 0x0000FF;
  ctx.state.MainBG = 0xFFFFFF;
  StartAlarmFlash(ctx);
  EXPECT_TRUE(fp.window.TimerArmed(401));
  EXPECT_EQ(fp.window.timers[401], 500u);
  EXPECT_EQ(ctx.state.MainFG, 0xFFFFFF);  // swapped at once, not half a second later
  const int drawsAtStart = fp.surface.redraws;
  EXPECT_GE(drawsAtStart, 1);

  // The start has already swapped the colours once, so odd ticks show the original ones and even
  // ticks the swapped ones. Tick 19 is back at the original, and the twentieth, at 20 x 500 ms =
  // 10 s, must not leave them swapped again.
  for (int tick = 1; tick < 20; ++tick) {
    AlarmFlashTick(ctx);
    EXPECT_EQ(ctx.state.MainFG, tick % 2 == 0 ? 0xFFFFFF : 0x0000FF) << tick;
    EXPECT_TRUE(fp.window.TimerArmed(401)) << tick;
  }
  AlarmFlashTick(ctx);  // the twentieth half-second
  EXPECT_FALSE(fp.window.TimerArmed(401));
  EXPECT_EQ(ctx.state.MainFG, 0x0000FF);
  EXPECT_EQ(ctx.state.MainBG, 0xFFFFFF);
  EXPECT_FALSE(ctx.state.AlarmFlashing);

  // A stray tick after the end only disarms the timer.
  const int draws = fp.surface.redraws;
  AlarmFlashTick(ctx);
  EXPECT_EQ(fp.surface.redraws, draws);
  EXPECT_EQ(ctx.state.MainFG, 0x0000FF);
}

TEST_F(AlarmFixture, AClickEndsTheFlashingAtOnce) {
  ctx.state.MainFG = 1;
  ctx.state.MainBG = 2;
  StartAlarmFlash(ctx);
  AlarmFlashTick(ctx);
  AlarmFlashTick(ctx);  // swapped again
  // The foreground goes from 1 to 2 at the start, to 1 on the first tick and to 2 on the second.
  // The stop thus comes while the colours are swapped, the case in which they have to be put back.
  ASSERT_EQ(ctx.state.MainFG, 2);
  StopAlarmFlash(ctx);
  EXPECT_EQ(ctx.state.MainFG, 1);
  EXPECT_EQ(ctx.state.MainBG, 2);
  EXPECT_FALSE(fp.window.TimerArmed(401));

  // A click without a flash changes nothing.
  fp.log.clear();
  const int draws = fp.surface.redraws;
  StopAlarmFlash(ctx);
  EXPECT_TRUE(Actions().empty());
  EXPECT_EQ(fp.surface.redraws, draws);
  EXPECT_EQ(ctx.state.MainFG, 1);
}

TEST_F(AlarmFixture, AutoExitWaitsForOnePassOfTheAlarmSound) {
  ctx.settings.AutoExit = 1;
  // The delay is the length of one pass where the layer knows it, kAutoExitPollMs for MIDI, and 1
  // ms when there is nothing to wait for.
  const struct {
    const char* name;
    int32_t alarmSound;
    const char* file;
    uint32_t delay;
  } cases[] = {
      {"wave: its length", 1, "/s/alarm.wav", 700},
      {"MIDI: asks until it ends", 1, "/s/tune.mid", kAutoExitPollMs},
      {"no sound", 0, "/s/alarm.wav", 1},
      {"a decoded ending: its length", 1, "/s/alarm.ogg", 900},
      {"unknown type", 1, "/s/alarm.wave", 1},
  };
  fp.sound.waveMs["/s/alarm.wav"] = 700;
  fp.sound.waveMs["/s/alarm.ogg"] = 900;
  for (const auto& c : cases) {
    ctx.settings.AlarmSound = c.alarmSound;
    ctx.settings.AlarmSoundFile = c.file;
    SoundAlarm(ctx);
    ASSERT_TRUE(fp.window.TimerArmed(402)) << c.name;
    EXPECT_EQ(fp.window.timers[402], c.delay) << c.name;
    // Disarmed by hand, because otherwise the next case could pass its TimerArmed check on the
    // timer of this one.
    fp.window.KillTimer(402);
  }

  // A MIDI alarm: no exit while it plays, then the normal shutdown.
  fp.log.clear();
  ctx.settings.AlarmSound = 1;
  ctx.settings.AlarmSoundFile = "/s/tune.mid";
  // The tick looks at whether music is playing each time: while it does, the window stays, and the
  // first tick after the end destroys it.
  fp.sound.musicPlaying = true;
  SoundAlarm(ctx);
  AutoExitTick(ctx);
  EXPECT_TRUE(fp.window.Exists());
  fp.sound.musicPlaying = false;
  AutoExitTick(ctx);
  EXPECT_FALSE(fp.window.Exists());
  EXPECT_EQ(Actions().back(), "window.Destroy");
}

TEST_F(AlarmFixture, AZeroLengthWaveStillArmsTheExit) {
  ctx.settings.AutoExit = 1;
  ctx.settings.AlarmSoundFile = "/s/alarm.wav";
  // A length of 0 is raised to a delay of 1 ms, the same as with no sound, so the timer is armed
  // and the program still closes.
  fp.sound.waveMs["/s/alarm.wav"] = 0;  // no sound device
  SoundAlarm(ctx);
  EXPECT_EQ(fp.window.timers[402], 1u);
  AutoExitTick(ctx);
  EXPECT_FALSE(fp.window.Exists());
}

}  // namespace
}  // namespace vantrel
