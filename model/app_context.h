// The one owner of the program's state, handed to every routine that needs it.
#pragma once

#include <utility>

#include "model/app_settings.h"
#include "model/app_state.h"
#include "model/image_list.h"
#include "model/program_paths.h"
#include "platform/platform.h"

namespace vantrel {

// Owns the settings, the custom colours, the run-time state and the image list; borrows the
// platform. A fresh context is a fresh program: tests make one per case. The program's paths
// are decided as it is made and never again.
struct AppContext {
  // The paths come from DecideProgramPaths, made once at start-up.
  AppContext(Platform& p, ProgramPaths decided) : platform(p), paths(std::move(decided)) {}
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
