#include "settings/program_paths.h"

#include "model/app_context.h"
#include "platform/files.h"
#include "settings/settings_file.h"

namespace vantrel {

ProgramPaths DecideProgramPaths(const Files& files) {
  const std::string exe = files.ExecutablePath();
  const size_t slash = exe.find_last_of('/');
  if (exe.empty() || exe.front() != '/' || slash == exe.size() - 1) return {};
  return {exe.substr(0, slash + 1), SettingsFilePath(exe)};
}

const std::string& ProgramFolder(const AppContext& ctx) {
  return ctx.paths.folder;
}

}  // namespace vantrel
