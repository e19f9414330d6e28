#include "app/field_commands.h"

#include "app/popup_menu.h"
#include "display/renderer.h"
#include "model/app_context.h"

namespace vantrel {

namespace {

// Reaches the one field a row changes, in the settings or in the run-time state.
using FieldOf = int32_t& (*)(AppContext&);

template <int32_t AppSettings::*field>
int32_t& Setting(AppContext& ctx) {
  return ctx.settings.*field;
}

template <int32_t AppState::*field>
int32_t& State(AppContext& ctx) {
  return ctx.state.*field;
}

// What a row does to its field.
enum class Change {
  Toggle,  // XOR 1: 0 and 1 swap, and a value edited into the file keeps its other bits
  Set,
};

// What a row refreshes afterwards; where it is both, in the order each command has always used.
enum class Refresh {
  Menus,
  MenusThenDraw,
  DrawThenMenus,
};

// One command: its id, the field it changes and how, and what it refreshes. No other effect.
struct Row {
  CommandId id;
  FieldOf field;
  Change change;
  int32_t value;  // for Set only
  Refresh refresh;
};

constexpr Change kToggle = Change::Toggle;
constexpr Change kSet = Change::Set;

constexpr Row kRows[] = {
    // Display.
    {command::MatrixAnimation, Setting<&AppSettings::AnimationMode>, kSet, 1,
     Refresh::MenusThenDraw},
    {command::StereogramAnimation, Setting<&AppSettings::AnimationMode>, kSet, 2,
     Refresh::MenusThenDraw},
    {command::FallingSand, Setting<&AppSettings::AnimationMode>, kSet, 3, Refresh::MenusThenDraw},
    {command::StatusDot, State<&AppState::ShowStatusDot>, kToggle, 0, Refresh::DrawThenMenus},
    {command::TextAreaRect, State<&AppState::ShowTaRect>, kToggle, 0, Refresh::DrawThenMenus},
    {command::AllowTextAreaSelection, Setting<&AppSettings::AllowSelectTA>, kToggle, 0,
     Refresh::DrawThenMenus},

    // Alarm and timer mode.
    {command::AlarmOn, Setting<&AppSettings::AlarmOn>, kToggle, 0, Refresh::Menus},
    {command::AlarmSound, Setting<&AppSettings::AlarmSound>, kToggle, 0, Refresh::Menus},
    {command::AlarmVisual, Setting<&AppSettings::AlarmVisual>, kToggle, 0, Refresh::Menus},
    {command::AlarmText, Setting<&AppSettings::AlarmText>, kToggle, 0, Refresh::Menus},
    {command::Warning5, Setting<&AppSettings::AlarmWarning5>, kToggle, 0, Refresh::Menus},
    {command::Warning1, Setting<&AppSettings::AlarmWarning1>, kToggle, 0, Refresh::Menus},
    {command::ModeCountDown, Setting<&AppSettings::MainMode>, kSet, main_mode::CountDown,
     Refresh::Menus},
    {command::ModeCountUp, Setting<&AppSettings::MainMode>, kSet, main_mode::CountUp,
     Refresh::Menus},
    {command::ModeClock, Setting<&AppSettings::MainMode>, kSet, main_mode::Clock, Refresh::Menus},
    {command::AutoExit, Setting<&AppSettings::AutoExit>, kToggle, 0, Refresh::Menus},
    {command::AllowNegative, Setting<&AppSettings::AllowNegative>, kToggle, 0, Refresh::Menus},
    {command::RestoreOnAlarm, Setting<&AppSettings::RestoreOnAlarm>, kToggle, 0, Refresh::Menus},
    {command::ContinuousAlarm, Setting<&AppSettings::AlarmContinuous>, kToggle, 0, Refresh::Menus},
    {command::RunOnAlarm, Setting<&AppSettings::RunOnAlarm>, kToggle, 0, Refresh::Menus},

    // Fonts.
    {command::AutoSizeFont, Setting<&AppSettings::AutoSizeMainFont>, kToggle, 0, Refresh::Menus},

    // Slide show.
    {command::SlideShowOff, Setting<&AppSettings::SlideShowInterval>, kSet, 0, Refresh::Menus},
    {command::SlideShow5, Setting<&AppSettings::SlideShowInterval>, kSet, 5, Refresh::Menus},
    {command::SlideShow10, Setting<&AppSettings::SlideShowInterval>, kSet, 10, Refresh::Menus},
    {command::SlideShow30, Setting<&AppSettings::SlideShowInterval>, kSet, 30, Refresh::Menus},
};

const Row* Find(CommandId id) {
  for (const Row& row : kRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace

bool RunFieldCommand(AppContext& ctx, CommandId id) {
  const Row* row = Find(id);
  if (row == nullptr) return false;
  int32_t& field = row->field(ctx);
  if (row->change == Change::Toggle) {
    field ^= 1;
  } else {
    field = row->value;
  }
  switch (row->refresh) {
    case Refresh::Menus:
      SetMenus(ctx);
      break;
    case Refresh::MenusThenDraw:
      SetMenus(ctx);
      DrawRoiContent(ctx);
      break;
    case Refresh::DrawThenMenus:
      DrawRoiContent(ctx);
      SetMenus(ctx);
      break;
  }
  return true;
}

}  // namespace vantrel
