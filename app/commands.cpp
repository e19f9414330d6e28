/*
 * Carries out a menu or key command by its id: RunFieldCommand gets the first try, and only an id
 * it does not know reaches the switch here. Most cases change the settings in ctx or call a
 * routine that may, then refresh the menus, the picture or both through SetMenus and
 * DrawRoiContent. Where the text area can change with the image, GetRoiFromList runs before the
 * drawing. The small helpers hold the sequences that several commands share.
 */
#include "app/commands.h"

#include "app/field_commands.h"
#include "app/help_about.h"
#include "app/popup_menu.h"
#include "app/window_geometry.h"
#include "display/fonts_colors.h"
#include "display/mouse_actions.h"
#include "display/renderer.h"
#include "display/text_area.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "settings/shown_text.h"
#include "timer/alarm_actions.h"
#include "timer/time_entry.h"
#include "timer/timer_engine.h"

namespace vantrel {

namespace {

void Toggle(int32_t& flag) {
  // Flips the lowest bit only: 0 and 1 swap, while a stored 3 becomes 2 and not 0.
  flag ^= 1;
}

// The three fields are written before any refresh, so that the area, the menus and the picture all
// work from the same new mode. An index of -1 goes with the modes that show no list entry.
void SetDisplay(AppContext& ctx, int32_t mode, int32_t index, const std::string& cfn) {
  ctx.settings.DisplayMode = mode;
  ctx.settings.CFNIndex = index;
  ctx.settings.CFN = cfn;
  GetRoiFromList(ctx);
  SetMenus(ctx);
  DrawRoiContent(ctx);
}

void ShowImageMode(AppContext& ctx) {
  // Without this check, Get(0) below would ask an empty list for its first entry.
  if (ctx.images.Count() == 0) {
    // There is no entry 0 to show; say how to get one instead of showing nothing.
    ctx.platform.dialogs.ShowMessage(
        {Tr(ctx, T_("No picture is listed yet.")) + "\r\n" +
             Fill(Tr(ctx, T_("Choose \"{1}\" to add one.")), {Tr(ctx, T_("Select/Add Image"))}),
         Tr(ctx, T_("Image")), MessageIcon::Information});
    // Leaves before SetDisplay, so the display mode and the current image name stay as they were.
    return;
  }
  SetDisplay(ctx, display_mode::Image, 0, ctx.images.Get(0).FileName);
}

// A new duration ends the alarm that is sounding: the user has taken notice.
void SetTimerMax(AppContext& ctx, int32_t seconds) {
  StopAlarm(ctx);
  // Changes the set duration only; no ResetTimer follows here.
  ctx.settings.TimerMax = seconds;
  SetMenus(ctx);
  DrawRoiContent(ctx);
}

void SetColorsMode(AppContext& ctx, int32_t mode) {
  ctx.settings.ColorsMode = mode;
  SetColors(ctx);
  SetMenus(ctx);
}

void ThenMenus(AppContext& ctx, void (*routine)(AppContext&)) {
  routine(ctx);
  SetMenus(ctx);
}

// The routine's result decides only whether the text area is looked up again. The drawing and the
// menus follow in either case, so a false result still refreshes both.
void ThenDrawAndMenus(AppContext& ctx, bool (*routine)(AppContext&)) {
  if (routine(ctx)) GetRoiFromList(ctx);
  DrawRoiContent(ctx);
  SetMenus(ctx);
}

}  // namespace

void DispatchCommand(AppContext& ctx, CommandId id) {
  // An id with a row in the field table ends here, so a case for the same id below would never
  // run.
  if (RunFieldCommand(ctx, id)) return;
  // The commands that do more than change one field and refresh.
  AppSettings& s = ctx.settings;
  switch (id) {
    // Timer running state.
    case command::StartPause:
      // Comes first, so the same key press or menu choice that silences an alarm also starts or
      // pauses the timer.
      StopAlarm(ctx);
      StartOrPause(ctx);
      break;
    case command::Reset:
      StopAlarm(ctx);
      ResetTimer(ctx);
      break;

    // Display.
    case command::DisplayTextOnly:
      SetDisplay(ctx, display_mode::TextOnly, -1, "TextOnly");
      break;
    case command::DisplayImage:
      ShowImageMode(ctx);
      break;
    case command::DisplayGradient:
      SetDisplay(ctx, display_mode::Gradient, -1, "Gradient");
      break;
    case command::DisplayAnimation:
      // Does not go through SetDisplay: CFN and CFNIndex keep the last image, and the area is set
      // to the whole reference size instead of being looked up.
      s.DisplayMode = display_mode::Animation;
      ctx.state.CurrentRoi = {0, 0, kRoiReferenceWidth, kRoiReferenceHeight};
      SetMenus(ctx);
      DrawRoiContent(ctx);
      break;
    case command::CurrentTime:
      Toggle(s.DisplayTime);
      SetMenus(ctx);
      // Posts a timer tick instead of drawing here, so the display is left to the handler of that
      // message.
      ctx.platform.window.Post(kMsgTimer, kTickTimerId, 0);
      break;
    case command::SelectImage:
      ThenDrawAndMenus(ctx, SelectMainImage);
      break;
    case command::RandomImage:
      ThenDrawAndMenus(ctx, SelectRandomImage);
      break;
    case command::RemoveImage:
      ThenDrawAndMenus(ctx, RemoveImage);
      break;
    case command::NextImage:
      // Unlike the other image commands, this one leaves the menus alone.
      if (ShowNextImage(ctx, 1)) GetRoiFromList(ctx);
      DrawRoiContent(ctx);
      break;
    case command::ShowTextAreaValues:
      ShowTaValues(ctx);
      break;

    // Timer presets and entries.
    case command::Minutes1:
      SetTimerMax(ctx, 60);
      break;
    case command::Minutes5:
      SetTimerMax(ctx, 300);
      break;
    case command::Minutes10:
      SetTimerMax(ctx, 600);
      break;
    case command::CustomTime:
      // The alarm ends only when the entry reports true; after a false result it keeps sounding,
      // though menus and picture are still refreshed.
      if (EnterCustomTime(ctx)) StopAlarm(ctx);
      SetMenus(ctx);
      DrawRoiContent(ctx);
      break;
    case command::TimeOfDay:
      if (SetTimeOfDay(ctx)) StopAlarm(ctx);
      SetMenus(ctx);
      DrawRoiContent(ctx);
      break;

    // Alarm and timer mode.
    case command::EnterAlarmText:
      ThenMenus(ctx, GetAlarmText);
      break;
    case command::SelectAlarmSound:
      ThenMenus(ctx, SelectAlarmSound);
      break;
    case command::TestAlarm:
      ThenMenus(ctx, TestAlarm);
      break;
    case command::SelectWarningSound:
      ThenMenus(ctx, SelectWarningSound);
      break;
    case command::TestWarning:
      ThenMenus(ctx, PlayWarning);
      break;
    case command::RunNow:
      ThenMenus(ctx, RunApplication);
      break;
    case command::SelectApp:
      ThenMenus(ctx, SelectApplication);
      break;

    // Colours and fonts.
    case command::ColorsBlackWhite:
      SetColorsMode(ctx, 1);
      break;
    case command::ColorsYellowBlue:
      SetColorsMode(ctx, 2);
      break;
    case command::ColorsGrayGray:
      SetColorsMode(ctx, 3);
      break;
    case command::ColorsCustom:
      SetColorsMode(ctx, 4);
      break;
    case command::SelectCustomFg:
      // The present colour is passed in and then overwritten by whatever SelectColor returns.
      // SetColors has to follow the assignment to work from the new value.
      s.MainCustomFG = SelectColor(ctx, s.MainCustomFG);
      SetColors(ctx);
      SetMenus(ctx);
      break;
    case command::SelectCustomBg:
      s.MainCustomBG = SelectColor(ctx, s.MainCustomBG);
      SetColors(ctx);
      SetMenus(ctx);
      break;
    case command::SelectGradientLeft:
      s.GradientColorLeft = SelectColor(ctx, s.GradientColorLeft);
      SetColors(ctx);
      DrawRoiContent(ctx);
      break;
    case command::SelectGradientRight:
      s.GradientColorRight = SelectColor(ctx, s.GradientColorRight);
      SetColors(ctx);
      DrawRoiContent(ctx);
      break;
    case command::SelectTimerFont:
      ThenMenus(ctx, SelectMainFont);
      break;
    case command::SelectClockFont:
      ThenMenus(ctx, SelectMainClockFont);
      break;

    // Window and program.
    case command::OnTop:
      Toggle(s.OnTop);
      // Runs after the toggle, because it takes no value of its own and is given only ctx.
      SetOnTop(ctx);
      SetMenus(ctx);
      break;
    case command::Minimize:
      ctx.platform.window.Show(ShowCommand::Minimize);
      break;
    case command::DefaultSize:
      ctx.platform.window.Resize(400, 200);
      ResizeWindow(ctx);
      DrawRoiContent(ctx);
      break;
    case command::Help:
      OpenWebPage(ctx);
      break;
    case command::About:
      OpenAbout(ctx);
      break;
    case command::ShowSettings:
      ShowSettings(ctx);
      break;
    case command::Exit:
      ctx.platform.window.Destroy();
      break;
    default:
      break;
  }
}

}  // namespace vantrel
