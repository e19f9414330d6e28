#include "settings/program_paths.h"

#include "model/app_context.h"
#include "platform/files.h"
#include "settings/path_names.h"
#include "settings/settings_file.h"

namespace vantrel {

ProgramPaths DecideProgramPaths(const Files& files) {
  const std::string exe = files.ExecutablePath();
  const size_t nameStart = NameStart(files, exe);
  if (exe.empty() || !files.IsAbsolute(exe) || nameStart == exe.size()) return {};
  return {exe.substr(0, nameStart), SettingsFilePath(files, exe)};
}

const std::string& ProgramFolder(const AppContext& ctx) {
  return ctx.paths.folder;
}

}  // namespace vantrel
