#include "settings/program_paths.h"

#include "model/app_context.h"
#include "platform/files.h"
#include "settings/settings_file.h"

namespace vantrel {

ProgramPaths DecideProgramPaths(const Files& files) {
  const std::string exe = files.ExecutablePath();
  const size_t slash = exe.find_last_of('/');
  if (exe.empty() || exe.front() != '/' || slash == exe.size() - 1) return {};
  const std::string programFolder = exe.substr(0, slash + 1);
  const std::string settingsFile = SettingsFilePath(exe);
  const ProgramPaths portable{programFolder, settingsFile, programFolder};
  if (files.FolderWritable(programFolder)) return portable;
  const std::string settingsFolder = files.UserSettingsFolder();
  const std::string dataFolder = files.UserDataFolder();
  // With nowhere else to go the program folder stays, and its failing writes are reported
  // as they always were.
  if (settingsFolder.empty() || dataFolder.empty()) return portable;
  // The settings file keeps the name it has beside the executable.
  return {dataFolder, settingsFolder + settingsFile.substr(slash + 1),
          files.InstalledDataFolder(programFolder)};
}

const std::string& ProgramFolder(const AppContext& ctx) {
  return ctx.paths.folder;
}

}  // namespace vantrel
