#include "settings/support_folders.h"

#include "model/app_context.h"
#include "settings/error_report.h"
#include "settings/settings_file.h"

namespace vantrel {

void CreateSupportFolders(AppContext& ctx) {
  const std::string folder = ProgramFolder(ctx);
  Files& files = ctx.platform.files;
  for (const char* name : {"main_images", "panel_images", "support"}) {
    // A file of the same name fails the test and then the creation, which is reported; the
    // other folders are still made.
    if (files.FolderExists(folder + name)) continue;
    const FileError error = files.CreateFolder(folder + name + files.PathSeparator());
    if (error != FileError::None) ReportError(ctx, error, "CreateSupportFolders");
  }
}

}  // namespace vantrel
