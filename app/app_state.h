// Run-time values that are not persisted.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "images/image_list.h"
#include "platform/menus.h"
#include "platform/types.h"
#include "platform/window.h"

namespace vantrel {

enum class Lifecycle { Created, Initialised, Running, Destroyed };

struct AppState {
  Lifecycle Phase = Lifecycle::Created;
  WindowProc PrevSurfaceProc;
  FontId MainFont = 0;
  FontId MainClockFont = 0;
  MenuId PopupMenu = 0;
  int32_t SuppressContextMenu = 0;
  int32_t ShowStatusDot = 0;
  int32_t ShowTaRect = 0;
  Roi CurrentRoi;
  Point TaAnchor;
  Point TaCursor;
  Roi TaLastRect;
  int32_t TaDragging = 0;
  Color MainFG = 0;
  Color MainBG = 0;
  std::string AlarmApplication;
  // Fonts made so far, by their full description; none is released while the program runs.
  std::map<std::string, FontId> FontCache;
};

}  // namespace vantrel
