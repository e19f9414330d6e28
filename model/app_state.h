// Run-time values that are not persisted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/image_list.h"
#include "platform/menus.h"
#include "platform/notifications.h"
#include "platform/types.h"
#include "platform/window.h"

namespace vantrel {

enum class Lifecycle { Created, Initialised, Running, Destroyed };

// The size the timer font fitting found last and what it depended on; a pass with the same
// text, face, style and text area reuses it instead of searching again.
struct FontFit {
  std::string text;
  std::string face;
  int32_t attr = 0;
  Roi area;
  int32_t points = 0;  // 0: nothing fitted yet
};

// The values a running program keeps in memory only; none of them reaches the settings file.
// The routines keep them consistent, this struct only holds them.
struct AppState {
  Lifecycle Phase = Lifecycle::Created;
  // The system asked to end the program before the window was shown: the start-up finishes
  // (without boxes), so that what it loaded is saved whole, and then the window goes.
  bool EndSessionPending = false;
  WindowProc PrevSurfaceProc;
  FontId MainFont = 0;
  FontId MainClockFont = 0;
  MenuId PopupMenu = 0;
  bool SuppressContextMenu = false;
  int32_t ShowStatusDot = 0;
  int32_t ShowTaRect = 0;
  Roi CurrentRoi;
  Point TaAnchor;
  Point TaCursor;
  Roi TaLastRect;
  bool TaDragging = false;
  Color MainFG = 0;
  Color MainBG = 0;
  std::string AlarmApplication;
  // The flashing window of a visual alarm (timer 401): on, half-seconds flashed so far, and
  // whether MainFG and MainBG are swapped at the moment.
  bool AlarmFlashing = false;
  int32_t AlarmFlashCount = 0;
  bool AlarmFlashSwapped = false;
  // The alarm's sound was started and nothing has silenced or replaced it since, so that
  // stopping the alarm never cuts a warning short.
  bool AlarmSounding = false;
  // The desktop was told of the alarm and the alarm has not been stopped since.
  bool AlarmNotified = false;
  // What the taskbar shows now, so that it is told only of changes.
  Progress ShownProgress;
  // Requests of second starts that came while the start-up was still running (a box of it
  // open), run in their order once the window is shown.
  std::vector<std::string> PendingRequests;
  // An AutoExit at the alarm (timer 402) waits while the MIDI alarm sound plays.
  bool AutoExitWaitsForMusic = false;
  // Fonts made so far, by their full description; none is released while the program runs.
  std::map<std::string, FontId> FontCache;
  FontFit LastFontFit;
  // Left and Top as the settings file gave them at start-up: saved again in their place when
  // the platform cannot tell where the window is.
  Point StoredPosition;
};

}  // namespace vantrel
