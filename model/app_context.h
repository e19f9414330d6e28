// The one owner of the program's state, handed to every routine that needs it.
#pragma once

#include "model/app_settings.h"
#include "model/app_state.h"
#include "model/image_list.h"
#include "platform/platform.h"
#include "settings/program_paths.h"

namespace vantrel {

// Owns the settings, the custom colours, the run-time state and the image list; borrows the
// platform. A fresh context is a fresh program: tests make one per case. The program's paths
// are decided as it is made and never again.
struct AppContext {
  explicit AppContext(Platform& p) : platform(p), paths(DecideProgramPaths(p.files)) {}
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  Platform& platform;
  const ProgramPaths paths;
  AppSettings settings;
  CustomColors customColors{};
  AppState state;
  ImageList images;
};

}  // namespace vantrel
