// What the alarm and the warnings do, and the choice of their sounds and of the alarm program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

struct AppContext;

// The window timers of the alarm, beside the one-second tick (400). The window procedure hands
// their timer messages to AlarmFlashTick and AutoExitTick.
constexpr uint32_t kAlarmFlashTimerId = 401;
constexpr uint32_t kAlarmFlashPeriodMs = 500;
constexpr uint32_t kAutoExitTimerId = 402;
// How often an AutoExit that waits for a MIDI alarm looks whether it has ended.
constexpr uint32_t kAutoExitPollMs = 250;
// Half-seconds a visual alarm flashes: ten seconds.
constexpr int32_t kAlarmFlashHalfSeconds = 20;

// Wave: ".wav" or an ending the sound layer decodes (MP3, the desktop's own formats), played
// through the wave channel; Midi: ".mid", through the media commands.
enum class SoundType { Wave, Midi, Unknown };

// By the ending of the path, in any case; decoded lists the layer's further wave-like endings
// (Sound::DecodedEndings).
SoundType SoundFileType(const std::string& path, const std::vector<std::string>& decoded);

// The alarm, in this order: centre the window (CenterOnAlarm), start the flashing
// (AlarmVisual), the sound (AlarmSound), the desktop notification (always), the alarm text
// (AlarmText), the alarm program (RunOnAlarm) and arming the exit (AutoExit).
void SoundAlarm(AppContext& ctx);
// Command TestAlarm: the alarm sound once, whatever AlarmSound and AlarmContinuous say.
void TestAlarm(AppContext& ctx);
// Warning points and command TestWarning: the warning file through the wave player, once, by
// the same rule as the alarm's wave-like sounds; a file it cannot play gives the beep.
void PlayWarning(AppContext& ctx);
void SelectAlarmSound(AppContext& ctx);
void SelectWarningSound(AppContext& ctx);
void SelectApplication(AppContext& ctx);
// Command RunNow: starts AlarmApplication without testing first whether it exists.
void RunApplication(AppContext& ctx);

// The visual alarm: text and background colours swap every half second for ten seconds.
// StartAlarmFlash swaps at once and arms timer 401; AlarmFlashTick swaps again or, after the
// last half-second, stops; StopAlarmFlash (also through StopAlarm) ends it early. Stopping always
// leaves the colours as they were before the flashing began.
void StartAlarmFlash(AppContext& ctx);
void AlarmFlashTick(AppContext& ctx);
void StopAlarmFlash(AppContext& ctx);

// Ends the alarm the user has noticed: a click, a key, Start/Pause, Reset, a new duration or the
// notification's Stop. Stops the flashing and the alarm's sound, a looping one included, and
// withdraws the notification; a warning that plays is left alone, and without an alarm nothing
// happens.
void StopAlarm(AppContext& ctx);
// Whether an alarm sounds or flashes now: what StopAlarm would end.
bool AlarmRinging(const AppContext& ctx);

// Timer 402 of an AutoExit: ends the program through the normal shutdown, unless a MIDI alarm
// it waits for still plays.
void AutoExitTick(AppContext& ctx);

}  // namespace vantrel
