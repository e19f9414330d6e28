// Every persisted value, named by its key in the settings file, with its default.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace vantrel {

// Plain data: the settings file routines fill and store it, every other routine reads and
// changes its fields in place. Path defaults are filled in by the load from the program folder.
struct AppSettings {
  std::string AlarmMessage = "Time is up!";
  std::string AlarmSoundFile;
  std::string WarningSoundFile;
  std::string CFN;
  std::string MainFontName = "Courier New";
  std::string MainClockFontName = "Courier New";
  std::string CustomTime = "2:00";
  std::string TimeOfDay = "17:00";
  std::string CFNListFile;
  std::string MainText = "1:00";
  int32_t CFNIndex = 0;
  int32_t TimerMax = 60;
  int32_t TimerValue = 60;
  int32_t TimerOn = 0;
  int32_t AutoSizeMainFont = 1;
  int32_t MainMode = 2;
  int32_t OnTop = 0;
  int32_t DisplayTime = 0;
  int32_t RunMinimized = 0;
  int32_t AlarmSound = 1;
  int32_t AlarmContinuous = 0;
  int32_t AlarmOn = 1;
  int32_t AlarmVisual = 0;
  int32_t AlarmText = 0;
  int32_t RunOnAlarm = 0;
  int32_t DisplayProgress = 0;
  int32_t CenterOnAlarm = 0;
  int32_t AutoExit = 0;
  int32_t SlideShowOn = 0;
  int32_t SlideShowInterval = 10;
  int32_t ColorsMode = 2;
  int32_t AlarmWarning5 = 0;
  int32_t AlarmWarning1 = 0;
  int32_t AllowNegative = 0;
  int32_t RestoreOnAlarm = 1;
  int32_t MainFontSize = 68;
  int32_t MainClockFontSize = 20;
  int32_t MainFontAttr = 1;
  int32_t MainClockFontAttr = 1;
  Color MainCustomFG = 0;
  Color MainCustomBG = 16777215;
  int32_t AllowSelectTA = 0;
  float RatioXY = 2;
  int32_t DisplayMode = 2;
  int32_t AnimationMode = 1;
  int32_t SlideShow = 0;
  Color GradientColorLeft = 255;
  Color GradientColorRight = 16711680;
};

// The sixteen custom colours of the colour dialog (section "Custom").
using CustomColors = std::array<Color, 16>;

// Modes by their stored numbers.
namespace main_mode {
constexpr int32_t CountUp = 1;
constexpr int32_t CountDown = 2;
constexpr int32_t Clock = 3;
}  // namespace main_mode

namespace display_mode {
constexpr int32_t TextOnly = 1;
constexpr int32_t Image = 2;
constexpr int32_t Gradient = 3;
constexpr int32_t Animation = 4;
}  // namespace display_mode

}  // namespace vantrel
