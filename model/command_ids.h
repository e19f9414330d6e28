// The ids of the popup menu's items and of the function keys, by name. The numbers are part of
// the program's outside face (a command message with id 654 reaches the settings summary, say),
// so they never change; a new command takes a free number.
#pragma once

#include <cstdint>

namespace vantrel {

// A command as it arrives in the low 16 bits of a command message.
using CommandId = uint16_t;

namespace command {

// Timer running state.
constexpr CommandId StartPause = 603;
constexpr CommandId Reset = 604;

// Display.
constexpr CommandId DisplayTextOnly = 750;
constexpr CommandId DisplayImage = 751;
constexpr CommandId DisplayGradient = 757;
constexpr CommandId DisplayAnimation = 756;
constexpr CommandId MatrixAnimation = 753;
constexpr CommandId StereogramAnimation = 754;
constexpr CommandId FallingSand = 755;
constexpr CommandId CurrentTime = 612;
constexpr CommandId StatusDot = 733;
constexpr CommandId TextAreaRect = 736;
constexpr CommandId SelectImage = 731;
constexpr CommandId RandomImage = 732;
constexpr CommandId RemoveImage = 739;
constexpr CommandId NextImage = 735;
constexpr CommandId AllowTextAreaSelection = 730;
constexpr CommandId ShowTextAreaValues = 734;

// Timer presets and entries.
constexpr CommandId Minutes1 = 620;
constexpr CommandId Minutes5 = 621;
constexpr CommandId Minutes10 = 622;
constexpr CommandId CustomTime = 623;
constexpr CommandId TimeOfDay = 624;

// Alarm and timer mode.
constexpr CommandId AlarmOn = 671;
constexpr CommandId AlarmSound = 660;
constexpr CommandId AlarmVisual = 662;
constexpr CommandId AlarmText = 663;
constexpr CommandId Warning5 = 664;
constexpr CommandId Warning1 = 665;
constexpr CommandId ModeCountDown = 605;
constexpr CommandId ModeCountUp = 606;
constexpr CommandId ModeClock = 607;
constexpr CommandId AutoExit = 653;
constexpr CommandId AllowNegative = 666;
constexpr CommandId RestoreOnAlarm = 737;
constexpr CommandId ContinuousAlarm = 661;
constexpr CommandId EnterAlarmText = 667;
constexpr CommandId SelectAlarmSound = 668;
constexpr CommandId TestAlarm = 669;
constexpr CommandId SelectWarningSound = 670;
constexpr CommandId TestWarning = 680;
constexpr CommandId RunOnAlarm = 643;
constexpr CommandId RunNow = 641;
constexpr CommandId SelectApp = 642;

// Colours and fonts.
constexpr CommandId ColorsBlackWhite = 714;
constexpr CommandId ColorsYellowBlue = 715;
constexpr CommandId ColorsGrayGray = 716;
constexpr CommandId ColorsCustom = 717;
constexpr CommandId SelectCustomFg = 710;
constexpr CommandId SelectCustomBg = 711;
constexpr CommandId SelectGradientLeft = 758;
constexpr CommandId SelectGradientRight = 759;
constexpr CommandId SelectTimerFont = 690;
constexpr CommandId SelectClockFont = 691;
constexpr CommandId AutoSizeFont = 693;

// Slide show.
constexpr CommandId SlideShowOff = 705;
constexpr CommandId SlideShow5 = 706;
constexpr CommandId SlideShow10 = 707;
constexpr CommandId SlideShow30 = 708;

// Window and program.
constexpr CommandId OnTop = 602;
constexpr CommandId Minimize = 738;
constexpr CommandId DefaultSize = 655;
constexpr CommandId Help = 650;
constexpr CommandId About = 651;
constexpr CommandId ShowSettings = 654;
constexpr CommandId Exit = 652;

}  // namespace command
}  // namespace vantrel
