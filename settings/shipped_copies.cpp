#include "settings/shipped_copies.h"

#include "model/app_context.h"
#include "settings/error_report.h"
#include "settings/program_paths.h"

namespace vantrel {

void CopyShippedFiles(AppContext& ctx, const std::string& name) {
  Files& files = ctx.platform.files;
  const std::string from = ctx.paths.shippedFolder + name + files.PathSeparator();
  const std::string to = ProgramFolder(ctx) + name + files.PathSeparator();
  // An installation without this folder ships nothing of the kind: nothing to copy.
  for (const std::string& file : files.ListFiles(from, "")) {
    if (files.FileExists(to + file)) continue;
    const ReadResult read = files.ReadAll(from + file);
    FileError error = read.error;
    if (error == FileError::None) error = files.ReplaceFile(to + file, read.content);
    if (error != FileError::None) ReportError(ctx, error, "CopyShippedFiles");
  }
}

}  // namespace vantrel
