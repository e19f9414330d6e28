#include "settings/support_folders.h"

#include "model/app_context.h"
#include "settings/error_report.h"
#include "settings/path_names.h"
#include "settings/settings_file.h"
#include "settings/shipped_copies.h"

namespace vantrel {

namespace {

// Makes the folder and whichever of its parents are missing (a fresh home has no
// ~/.local/share); false, after the report, when one of them cannot be made.
bool MakeFolderPath(AppContext& ctx, const std::string& folder) {
  Files& files = ctx.platform.files;
  const char separator = files.PathSeparator();
  for (size_t slash = folder.find(separator, 1); slash != std::string::npos;
       slash = folder.find(separator, slash + 1)) {
    const std::string part = folder.substr(0, slash + 1);
    if (files.FolderExists(part)) continue;
    const FileError error = files.CreateFolder(part);
    if (error != FileError::None) {
      ReportError(ctx, error, "CreateSupportFolders");
      return false;
    }
  }
  return true;
}

std::string FolderOf(const Files& files, const std::string& path) {
  return path.substr(0, NameStart(files, path));
}

}  // namespace

void CreateSupportFolders(AppContext& ctx) {
  const std::string folder = ProgramFolder(ctx);
  const bool portable = ctx.paths.Portable();
  // An installed copy makes its folders in the user's home on its first start.
  if (!portable) {
    MakeFolderPath(ctx, FolderOf(ctx.platform.files, ctx.paths.settingsFile));
    if (!MakeFolderPath(ctx, folder)) return;
  }
  Files& files = ctx.platform.files;
  for (const char* name : {"main_images", "panel_images", "support"}) {
    // A file of the same name fails the test and then the creation, which is reported; the
    // other folders are still made.
    if (files.FolderExists(folder + name)) continue;
    const FileError error = files.CreateFolder(folder + name + files.PathSeparator());
    if (error != FileError::None) {
      ReportError(ctx, error, "CreateSupportFolders");
    } else if (!portable) {
      // Filled once, as it is made: a sample the user deleted later stays deleted.
      CopyShippedFiles(ctx, name);
    }
  }
}

}  // namespace vantrel
