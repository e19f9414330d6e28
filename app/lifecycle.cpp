#include "app/lifecycle.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/commands.h"
#include "app/mouse_input.h"
#include "app/popup_menu.h"
#include "app/remote_commands.h"
#include "app/surface_proc.h"
#include "app/window_geometry.h"
#include "display/fonts_colors.h"
#include "display/mouse_actions.h"
#include "display/text_area.h"
#include "images/cfn_list.h"
#include "images/image_selection.h"
#include "model/app_context.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "settings/program_paths.h"
#include "settings/settings_file.h"
#include "settings/shown_text.h"
#include "settings/support_folders.h"
#include "timer/alarm_actions.h"
#include "timer/timer_engine.h"

namespace vantrel {

namespace {

// Second starts' requests kept while the start-up runs; more are dropped.
constexpr size_t kPendingRequestLimit = 16;

// Exit code of a start that found no program folder to keep its files in.
constexpr int kNoProgramFolder = 1;

// Without its own folder the program would make its folders and files wherever the current
// directory happens to be; it stops before anything is made and says why, on standard error
// as well for a start from a terminal or a launcher that keeps a log.
int RefuseUnknownFolder(AppContext& ctx) {
  const std::string text =
      Tr(ctx, T_("Vantrel cannot start: the path of its program file cannot be read, so it does "
                 "not know the folder that holds its settings and pictures. The path may be "
                 "longer than the system allows; move the program to a shorter path and start "
                 "it again."));
  std::fprintf(stderr, "vantrel: %s\n", text.c_str());
  ctx.platform.dialogs.ShowMessage({text, "Vantrel", MessageIcon::Exclamation});
  return kNoProgramFolder;
}

void BuildAcceleratorTable(AppContext& ctx) {
  std::vector<KeyCommand> table;
  for (const Accelerator& a : kAccelerators)
    table.push_back({a.key, a.command});
  ctx.platform.window.SetAccelerators(table);
}

// A start without a current picture (the first start has none) would leave the Image display
// empty; it begins with the first listed picture instead.
void ChooseFirstPicture(AppContext& ctx) {
  AppSettings& s = ctx.settings;
  if (!s.CFN.empty() || s.DisplayMode != display_mode::Image || ctx.images.Count() == 0) return;
  s.CFNIndex = 0;
  s.CFN = ctx.images.Get(0).FileName;
}

void Initialise(AppContext& ctx) {
  Platform& p = ctx.platform;
  p.random.Seed(p.clock.Now().sinceMidnight);
  BuildAcceleratorTable(ctx);
  CreateSupportFolders(ctx);
  ctx.state.PrevSurfaceProc = p.surface.ReplaceProcedure(
      [&ctx](uint32_t msg, uintptr_t w, intptr_t l) { return NewMainProc(ctx, msg, w, l); });
  Settings(ctx, "get");
  // A save killed on its way leaves its temp file behind; the next start clears it away.
  p.files.RemoveAbandonedTemps(ctx.paths.settingsFile);
  p.files.RemoveAbandonedTemps(ctx.settings.CFNListFile);
  KeepOnScreen(ctx);
  if (!p.files.FileExists(ctx.settings.CFNListFile)) CreateCfnList(ctx);
  LoadCfnList(ctx);
  ChooseFirstPicture(ctx);
  CreateFonts(ctx);
  SetMenus(ctx);
  SetColors(ctx);
  GetRoiFromList(ctx);
  if (ctx.settings.TimerOn != 0) StartTimer(ctx);
  SetOnTop(ctx);
  if (ctx.state.Phase == Lifecycle::Created) ctx.state.Phase = Lifecycle::Initialised;
}

void Shutdown(AppContext& ctx) {
  const Lifecycle phase = ctx.state.Phase;
  if (phase == Lifecycle::Destroyed) return;
  ctx.state.Phase = Lifecycle::Destroyed;
  // Destroyed while the start-up still runs (an end the system asks for waits for the start-up
  // instead): nothing has been changed yet, and the values in memory may not even be loaded,
  // so the files stay as they are rather than being overwritten with defaults.
  if (phase != Lifecycle::Created) {
    Settings(ctx, "save");
    WriteCfnList(ctx);
  }
  StopTimer(ctx);
}

// The end the system asks for. A box that is open now returns at once, which lets the routine
// that opened it go on; once the window is running it is destroyed here. Before that, a
// shutdown in the middle of the start-up would save what is only half loaded (a list read up
// to the line whose box is open), so it waits until the start-up has finished.
void EndSession(AppContext& ctx) {
  ctx.platform.dialogs.EndAsking();
  switch (ctx.state.Phase) {
    case Lifecycle::Created:
    case Lifecycle::Initialised:
      ctx.state.EndSessionPending = true;
      break;
    case Lifecycle::Running:
      ctx.platform.window.Destroy();
      break;
    case Lifecycle::Destroyed:
      break;  // the shutdown runs already; its boxes have just been answered
  }
}

// Carries out an end that the system asked for during the start-up; true when it did.
bool EndedDuringStartUp(AppContext& ctx) {
  if (ctx.state.EndSessionPending) ctx.platform.window.Destroy();
  return !ctx.platform.window.Exists();
}

}  // namespace

int32_t DlgProc(AppContext& ctx, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  const Lifecycle phase = ctx.state.Phase;
  // Ticks can run from the end of the initialisation on, and so can the first size message;
  // input is handled only once the window is shown.
  const bool initialised = phase == Lifecycle::Initialised || phase == Lifecycle::Running;
  const bool running = phase == Lifecycle::Running;
  switch (msg) {
    case kMsgInitDialog:
      if (phase == Lifecycle::Created) Initialise(ctx);
      return 0;
    case kMsgTimer:
      if (!initialised) return 0;
      // 400 is the count; the flashing and the exit after an alarm have timers of their own.
      if (wparam == kTickTimerId) {
        TimerTick(ctx);
      } else if (wparam == kAlarmFlashTimerId) {
        AlarmFlashTick(ctx);
      } else if (wparam == kAutoExitTimerId) {
        AutoExitTick(ctx);
      }
      return 0;
    case kMsgDestroy:
      Shutdown(ctx);
      return 0;
    case kMsgEndSession:
      EndSession(ctx);
      return 0;
    case kMsgSize:
      // Size changes while the settings place the window do not reach the resize: the list
      // and the fonts are not loaded yet.
      if (initialised) ResizeWindow(ctx);
      return 0;
    case kMsgSizing:
      if (lparam == 0) return 0;
      AdjustSizingRect(static_cast<uint32_t>(wparam), ctx.settings.RatioXY,
                       *reinterpret_cast<Rect*>(lparam));
      return 1;
    case kMsgDropFiles:
      if (running && OnDropFiles(ctx, wparam)) GetRoiFromList(ctx);
      return 0;
    case kMsgContextMenu:
      if (running) OnContextMenu(ctx, lparam);
      return 0;
    case kMsgLButtonDown:
      if (!running) return 0;
      StopAlarm(ctx);  // a click ends the alarm, its flashing and its sound
      OnLeftButtonDown(ctx, wparam);
      return 0;
    case kMsgLButtonDblClk:
      if (running) OnLeftDoubleClick(ctx);
      return 0;
    case kMsgRButtonDown:
      if (running) OnRightButtonDown(ctx, lparam);
      return 0;
    case kMsgMouseMove:
      if (running) OnMouseMove(ctx, wparam, lparam);
      return 0;
    case kMsgRButtonUp:
      if (running) OnRightButtonUp(ctx);
      return 0;
    case kMsgKeyDown:
      if (running) StopAlarm(ctx);  // any key ends the alarm
      return 0;
    case kMsgStopAlarm:
      if (running) StopAlarm(ctx);
      return 0;
    case kMsgRemoteRequest:
      if (lparam == 0) return 0;
      if (running) {
        OnRemoteRequest(ctx, {reinterpret_cast<const char*>(lparam), wparam});
      } else if (phase != Lifecycle::Destroyed &&
                 ctx.state.PendingRequests.size() < kPendingRequestLimit) {
        ctx.state.PendingRequests.emplace_back(reinterpret_cast<const char*>(lparam), wparam);
      }
      return 0;
    case kMsgCommand:
      if (!running) return 0;
      // A function key is a key like any other, whatever its command does.
      if (HighWord(wparam) == kCommandFromAccelerator) {
        const bool ringing = AlarmRinging(ctx);
        StopAlarm(ctx);
        // Space during an alarm only ends it, like any other key: the next press starts or
        // pauses, so that a countdown stopped at its end is not set running into minus.
        if (ringing && LowWord(wparam) == command::StartPause) return 0;
      }
      DispatchCommand(ctx, static_cast<CommandId>(LowWord(wparam)));
      return 0;
    default:
      return 0;
  }
}

int AppMain(Platform& platform, const std::string& timerName, const std::string& forwarded) {
  AppContext ctx(platform, DecideProgramPaths(platform.files, timerName));
  return RunApp(ctx, forwarded);
}

int RunApp(AppContext& ctx, const std::string& forwarded) {
  Platform& platform = ctx.platform;
  Window& window = platform.window;
  window.Create({"Test Code", {300, 300}, {200, 200}, "ringer"});
  window.AcceptFiles(true);
  platform.surface.SetBounds(0, 0, 100, 100);
  CreateContextMenu(ctx);
  window.SetProcedure(
      [&ctx](uint32_t msg, uintptr_t w, intptr_t l) { return DlgProc(ctx, msg, w, l); });
  // Refused before anything is made, yet with the procedure in place: an end of the session
  // closes the box as it would any other.
  if (!ctx.paths.Known()) {
    const int code = RefuseUnknownFolder(ctx);
    window.Destroy();
    return code;
  }

  window.BringToForeground();
  DlgProc(ctx, kMsgInitDialog, 0, 0);
  if (EndedDuringStartUp(ctx)) return 0;  // never shown
  const Size client = window.ClientSize();
  DlgProc(ctx, kMsgSize, kSizeRestored, MakeLParam(client.width, client.height));
  if (EndedDuringStartUp(ctx)) return 0;
  window.Show(ShowCommand::Normal);
  if (ctx.state.Phase == Lifecycle::Initialised) ctx.state.Phase = Lifecycle::Running;
  // What this start's own command line asked for comes the way a second start's request does,
  // and before those that came while it started.
  if (!forwarded.empty()) {
    DlgProc(ctx, kMsgRemoteRequest, forwarded.size(), reinterpret_cast<intptr_t>(forwarded.data()));
  }
  for (const std::string& waiting : std::exchange(ctx.state.PendingRequests, {})) {
    DlgProc(ctx, kMsgRemoteRequest, waiting.size(), reinterpret_cast<intptr_t>(waiting.data()));
  }
  window.RunLoop();
  // A loop that ended without the window being destroyed still saves what the user set.
  if (window.Exists()) window.Destroy();
  return 0;
}

}  // namespace vantrel
