#include "settings/shipped_copies.h"

#include "model/app_context.h"
#include "settings/error_report.h"
#include "settings/program_paths.h"

namespace vantrel {

namespace {

// The program folder's own folder of this name where it holds files (a portable folder that
// this user cannot write), else the installation's.
std::string SourceFolder(const AppContext& ctx, const std::string& name) {
  const Files& files = ctx.platform.files;
  const std::string own = ctx.paths.executableFolder + name + files.PathSeparator();
  if (!ctx.paths.executableFolder.empty() && !files.ListFiles(own, "").empty()) return own;
  return ctx.paths.shippedFolder + name + files.PathSeparator();
}

}  // namespace

void CopyShippedFiles(AppContext& ctx, const std::string& name) {
  Files& files = ctx.platform.files;
  const std::string from = SourceFolder(ctx, name);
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
