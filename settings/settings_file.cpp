#include "settings/settings_file.h"

#include "app/app_context.h"

namespace vantrel {

std::string ProgramFolder(const AppContext& ctx) {
  const std::string exe = ctx.platform.files.ExecutablePath();
  return exe.substr(0, exe.find_last_of('/') + 1);
}
std::string SettingsFilePath(const std::string& executablePath) { return executablePath + ".ini"; }
void Settings(AppContext&, std::string_view) {}

}  // namespace vantrel
