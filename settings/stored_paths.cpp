/*
 * Turns saved absolute paths into ones that fit the program folder's present place. A path first
 * takes the folder's own spelling; if its file is missing, the part below a known subfolder is
 * tried under the present folder. The settings are rewritten in place, while list names get only
 * the respelling and the lower-case rule.
 */
#include "settings/stored_paths.h"

#include <array>

#include "model/app_context.h"
#include "platform/files.h"
#include "settings/path_names.h"
#include "settings/program_paths.h"
#include "settings/text.h"

namespace vantrel {

namespace {

// The program's own folders that a stored path may lie in, as the program folder spells them.
constexpr std::array<const char*, 2> kRebasedFolders = {"support", "main_images"};

bool IsSeparator(const Files& files, char c) {
  return c == files.PathSeparator() || c == '/';
}

// Where the part below the nearest folder named support or main_images (in any case) starts,
// with that folder's name; npos when the path lies in neither.
size_t BelowProgramsFolder(const Files& files, const std::string& path, std::string& name) {
  // end stays just past a separator and moves one folder outward per turn: C:\old\support\a.wav
  // gives 15, "support" matches, and 15 is returned.
  size_t end = NameStart(files, path);
  while (end > 1) {
    const size_t start = NameStart(files, std::string_view(path).substr(0, end - 1));
    const std::string folder = LowerCase(path.substr(start, end - 1 - start));
    for (const char* own : kRebasedFolders) {
      if (folder == own) {
        name = own;
        return end;
      }
    }
    end = start;
  }
  return std::string::npos;
}

}  // namespace

std::string InFolderSpelling(const Files& files, const std::string& folder,
                             const std::string& path) {
  if (folder.empty() || path.size() <= folder.size() || path.starts_with(folder)) return path;
  const std::string start = path.substr(0, folder.size());
  // The cut must fall on a separator, or a longer sibling name could match; a spelling of another
  // length is not recognised.
  if (!IsSeparator(files, start.back()) || !files.SameLocation(start, folder)) return path;
  return folder + path.substr(folder.size());
}

std::string RebasedPath(const Files& files, const std::string& folder, const std::string& stored) {
  const std::string path = InFolderSpelling(files, folder, stored);
  if (folder.empty() || path.empty() || files.FileExists(path, true)) return path;
  std::string name;
  const size_t below = BelowProgramsFolder(files, path, name);
  if (below == std::string::npos) return path;
  // name is the lower-case spelling from kRebasedFolders, not the stored one, so "Support" is
  // looked up as "support".
  const std::string here =
      folder + name + files.PathSeparator() + LocalPath(files, path.substr(below));
  return files.FileExists(here, true) ? here : path;
}

void RebaseStoredPaths(AppContext& ctx) {
  const Files& files = ctx.platform.files;
  AppSettings& s = ctx.settings;
  for (std::string AppSettings::*path : {&AppSettings::CFNListFile, &AppSettings::AlarmSoundFile,
                                         &AppSettings::WarningSoundFile, &AppSettings::CFN}) {
    s.*path = RebasedPath(files, ProgramFolder(ctx), s.*path);
  }
}

std::string StoredPathName(const AppContext& ctx, const std::string& path) {
  const std::string& folder = ProgramFolder(ctx);
  return StoredName(folder, InFolderSpelling(ctx.platform.files, folder, path));
}

}  // namespace vantrel
