// Moving AppSettings, CustomColors and the window geometry to and from the settings file.
#pragma once

#include <string>
#include <string_view>

#include "settings/program_paths.h"

namespace vantrel {

struct AppContext;
class Files;

// The executable's folder and name, everything from the name's last dot dropped, + ".ini".
std::string SettingsFilePath(const Files& files, const std::string& executablePath);

// Reads every setting from the settings file decided at start-up, or writes them all there.
void LoadSettings(AppContext& ctx);
void SaveSettings(AppContext& ctx);

// "get" loads, "save" stores, compared exactly; any other action does nothing.
void Settings(AppContext& ctx, std::string_view action);

}  // namespace vantrel
