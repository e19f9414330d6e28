#include "settings/program_paths.h"

#include "model/app_context.h"
#include "platform/files.h"
#include "settings/path_names.h"
#include "settings/settings_file.h"

namespace vantrel {

ProgramPaths DecideProgramPaths(const Files& files, const std::string& timerName) {
  const std::string exe = files.ExecutablePath();
  const size_t nameStart = NameStart(files, exe);
  if (exe.empty() || !files.IsAbsolute(exe) || nameStart == exe.size()) return {};
  const std::string programFolder = exe.substr(0, nameStart);
  const std::string settingsFile =
      timerName.empty() ? SettingsFilePath(files, exe) : programFolder + timerName + ".ini";
  const ProgramPaths portable{programFolder, settingsFile, programFolder, programFolder,
                              timerName};
  if (files.FolderWritable(programFolder)) return portable;
  const std::string settingsFolder = files.UserSettingsFolder();
  const std::string dataFolder = files.UserDataFolder();
  // With nowhere else to go the program folder stays, and its failing writes are reported
  // as they always were.
  if (settingsFolder.empty() || dataFolder.empty()) return portable;
  // The settings file keeps the name it has beside the executable.
  return {dataFolder, settingsFolder + settingsFile.substr(NameStart(files, settingsFile)),
          files.InstalledDataFolder(programFolder), programFolder, timerName};
}

const std::string& ProgramFolder(const AppContext& ctx) {
  return ctx.paths.folder;
}

}  // namespace vantrel
