#include "app/commands.h"

#include "app/app_context.h"
#include "app/help_about.h"
#include "app/messages.h"
#include "app/popup_menu.h"
#include "app/window_geometry.h"
#include "display/fonts_colors.h"
#include "display/mouse_actions.h"
#include "display/renderer.h"
#include "display/text_area.h"
#include "images/image_selection.h"
#include "timer/alarm_actions.h"
#include "timer/time_entry.h"
#include "timer/timer_engine.h"

namespace vantrel {

namespace {

void Toggle(int32_t& flag) {
  flag ^= 1;
}

void SetDisplay(AppContext& ctx, int32_t mode, int32_t index, const std::string& cfn) {
  ctx.settings.DisplayMode = mode;
  ctx.settings.CFNIndex = index;
  ctx.settings.CFN = cfn;
  GetRoiFromList(ctx);
  SetMenus(ctx);
  DrawRoiContent(ctx);
}

void ShowImageMode(AppContext& ctx) {
  if (ctx.images.Count() == 0) {
    // There is no entry 0 to show; say how to get one instead of showing nothing.
    ctx.platform.dialogs.ShowMessage(
        {"No picture is listed yet.\r\nChoose \"Select/Add Image\" to add one.", "Image",
         MessageIcon::Information});
    return;
  }
  SetDisplay(ctx, display_mode::Image, 0, ctx.images.Get(0).FileName);
}

void ToggleAndMenus(AppContext& ctx, int32_t& flag) {
  Toggle(flag);
  SetMenus(ctx);
}

void SetAndMenus(AppContext& ctx, int32_t& field, int32_t value) {
  field = value;
  SetMenus(ctx);
}

// A new duration ends the alarm that is sounding: the user has taken notice.
void SetTimerMax(AppContext& ctx, int32_t seconds) {
  StopAlarm(ctx);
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

void ThenDrawAndMenus(AppContext& ctx, void (*routine)(AppContext&)) {
  routine(ctx);
  DrawRoiContent(ctx);
  SetMenus(ctx);
}

}  // namespace

void DispatchCommand(AppContext& ctx, uint16_t id) {
  AppSettings& s = ctx.settings;
  AppState& st = ctx.state;
  switch (id) {
    // Timer running state.
    case 603:
      StopAlarm(ctx);
      StartOrPause(ctx);
      break;
    case 604:
      StopAlarm(ctx);
      ResetTimer(ctx);
      break;

    // Display.
    case 750:
      SetDisplay(ctx, display_mode::TextOnly, -1, "TextOnly");
      break;
    case 751:
      ShowImageMode(ctx);
      break;
    case 757:
      SetDisplay(ctx, display_mode::Gradient, -1, "Gradient");
      break;
    case 756:
      s.DisplayMode = display_mode::Animation;
      st.CurrentRoi = {0, 0, kRoiReferenceWidth, kRoiReferenceHeight};
      SetMenus(ctx);
      DrawRoiContent(ctx);
      break;
    case 753:
      SetAndMenus(ctx, s.AnimationMode, 1);
      DrawRoiContent(ctx);
      break;
    case 754:
      SetAndMenus(ctx, s.AnimationMode, 2);
      DrawRoiContent(ctx);
      break;
    case 755:
      SetAndMenus(ctx, s.AnimationMode, 3);
      DrawRoiContent(ctx);
      break;
    case 612:
      ToggleAndMenus(ctx, s.DisplayTime);
      ctx.platform.window.Post(WM_TIMER, kTickTimerId, 0);
      break;
    case 733:
      Toggle(st.ShowStatusDot);
      DrawRoiContent(ctx);
      SetMenus(ctx);
      break;
    case 736:
      Toggle(st.ShowTaRect);
      DrawRoiContent(ctx);
      SetMenus(ctx);
      break;
    case 731:
      ThenDrawAndMenus(ctx, SelectMainImage);
      break;
    case 732:
      ThenDrawAndMenus(ctx, SelectRandomImage);
      break;
    case 739:
      ThenDrawAndMenus(ctx, RemoveImage);
      break;
    case 735:
      ShowNextImage(ctx, 1);
      DrawRoiContent(ctx);
      break;
    case 730:
      Toggle(s.AllowSelectTA);
      DrawRoiContent(ctx);
      SetMenus(ctx);
      break;
    case 734:
      ShowTaValues(ctx);
      break;

    // Timer presets and entries.
    case 620:
      SetTimerMax(ctx, 60);
      break;
    case 621:
      SetTimerMax(ctx, 300);
      break;
    case 622:
      SetTimerMax(ctx, 600);
      break;
    case 623:
      if (EnterCustomTime(ctx)) StopAlarm(ctx);
      SetMenus(ctx);
      DrawRoiContent(ctx);
      break;
    case 624:
      if (SetTimeOfDay(ctx)) StopAlarm(ctx);
      SetMenus(ctx);
      DrawRoiContent(ctx);
      break;

    // Alarm and timer mode.
    case 671:
      ToggleAndMenus(ctx, s.AlarmOn);
      break;
    case 660:
      ToggleAndMenus(ctx, s.AlarmSound);
      break;
    case 662:
      ToggleAndMenus(ctx, s.AlarmVisual);
      break;
    case 663:
      ToggleAndMenus(ctx, s.AlarmText);
      break;
    case 664:
      ToggleAndMenus(ctx, s.AlarmWarning5);
      break;
    case 665:
      ToggleAndMenus(ctx, s.AlarmWarning1);
      break;
    case 605:
      SetAndMenus(ctx, s.MainMode, main_mode::CountDown);
      break;
    case 606:
      SetAndMenus(ctx, s.MainMode, main_mode::CountUp);
      break;
    case 607:
      SetAndMenus(ctx, s.MainMode, main_mode::Clock);
      break;
    case 653:
      ToggleAndMenus(ctx, s.AutoExit);
      break;
    case 666:
      ToggleAndMenus(ctx, s.AllowNegative);
      break;
    case 737:
      ToggleAndMenus(ctx, s.RestoreOnAlarm);
      break;
    case 661:
      ToggleAndMenus(ctx, s.AlarmContinuous);
      break;
    case 667:
      ThenMenus(ctx, GetAlarmText);
      break;
    case 668:
      ThenMenus(ctx, SelectAlarmSound);
      break;
    case 669:
      ThenMenus(ctx, TestAlarm);
      break;
    case 670:
      ThenMenus(ctx, SelectWarningSound);
      break;
    case 680:
      ThenMenus(ctx, PlayWarning);
      break;
    case 643:
      ToggleAndMenus(ctx, s.RunOnAlarm);
      break;
    case 641:
      ThenMenus(ctx, RunApplication);
      break;
    case 642:
      ThenMenus(ctx, SelectApplication);
      break;

    // Colours and fonts.
    case 714:
      SetColorsMode(ctx, 1);
      break;
    case 715:
      SetColorsMode(ctx, 2);
      break;
    case 716:
      SetColorsMode(ctx, 3);
      break;
    case 717:
      SetColorsMode(ctx, 4);
      break;
    case 710:
      s.MainCustomFG = SelectColor(ctx, s.MainCustomFG);
      SetColors(ctx);
      SetMenus(ctx);
      break;
    case 711:
      s.MainCustomBG = SelectColor(ctx, s.MainCustomBG);
      SetColors(ctx);
      SetMenus(ctx);
      break;
    case 758:
      s.GradientColorLeft = SelectColor(ctx, s.GradientColorLeft);
      SetColors(ctx);
      DrawRoiContent(ctx);
      break;
    case 759:
      s.GradientColorRight = SelectColor(ctx, s.GradientColorRight);
      SetColors(ctx);
      DrawRoiContent(ctx);
      break;
    case 690:
      ThenMenus(ctx, SelectMainFont);
      break;
    case 691:
      ThenMenus(ctx, SelectMainClockFont);
      break;
    case 693:
      ToggleAndMenus(ctx, s.AutoSizeMainFont);
      break;

    // Slide show.
    case 705:
      SetAndMenus(ctx, s.SlideShowInterval, 0);
      break;
    case 706:
      SetAndMenus(ctx, s.SlideShowInterval, 5);
      break;
    case 707:
      SetAndMenus(ctx, s.SlideShowInterval, 10);
      break;
    case 708:
      SetAndMenus(ctx, s.SlideShowInterval, 30);
      break;

    // Window and program.
    case 602:
      Toggle(s.OnTop);
      SetOnTop(ctx);
      SetMenus(ctx);
      break;
    case 738:
      ctx.platform.window.Show(ShowCommand::Minimize);
      break;
    case 655:
      ctx.platform.window.Resize(400, 200);
      ResizeWindow(ctx);
      DrawRoiContent(ctx);
      break;
    case 650:
      OpenWebPage(ctx);
      break;
    case 651:
      OpenAbout(ctx);
      break;
    case 654:
      ShowSettings(ctx);
      break;
    case 652:
      ctx.platform.window.Destroy();
      break;
    default:
      break;
  }
}

}  // namespace vantrel
