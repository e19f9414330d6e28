#include "images/cfn_list.h"

#include "app/app_context.h"
#include "app/error_report.h"
#include "images/cfn_list_format.h"
#include "settings/settings_file.h"
#include "settings/text.h"

namespace vantrel {

namespace {

constexpr int kInputPastEnd = 62;
constexpr Roi kWholePicture{0, 0, kRoiReferenceWidth, kRoiReferenceHeight};
constexpr Roi kCreatedArea{20, 20, 380, 180};

std::string ImagesFolder(const AppContext& ctx) {
  return ProgramFolder(ctx) + "main_images/";
}

// The file name of a path without its extension: after the last "/", up to its last dot.
std::string BareName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void WriteListFile(AppContext& ctx, const std::string& content, std::string_view routine) {
  const FileError error = ctx.platform.files.ReplaceFile(ctx.settings.CFNListFile, content);
  if (error != FileError::None) ReportError(ctx, error, routine);
}

void ShowNoEntries(AppContext& ctx) {
  ctx.platform.dialogs.ShowMessage(
      {"Error: No messages found!", "Load Iamge Data", MessageIcon::Information});
}

}  // namespace

void CreateCfnList(AppContext& ctx) {
  const std::string folder = ImagesFolder(ctx);
  std::string content;
  for (const std::string& name : ctx.platform.files.ListFiles(folder, ".bmp")) {
    content += ListLine({LowerCase(folder + name), kCreatedArea});
  }
  WriteListFile(ctx, content, "CreateCfnList");
}

void LoadCfnList(AppContext& ctx) {
  const ReadResult file = ctx.platform.files.ReadAll(ctx.settings.CFNListFile);
  if (file.error != FileError::None) ReportError(ctx, file.error, "LoadCfnList");
  const std::vector<ListRecord> records = ReadListRecords(file.content);
  if (records.empty()) {
    ShowNoEntries(ctx);
    return;
  }
  ctx.images.Reset({"TextOnly", kWholePicture});
  for (const ListRecord& record : records) {
    for (int32_t i = 0; i < record.pastEnd; ++i)
      ReportError(ctx, kInputPastEnd, "LoadCfnList");
    const std::string name(TrimEnds(record.name, " \t"));
    if (name.empty() || !ctx.platform.files.FileExists(name, false)) continue;
    ctx.images.Append({LowerCase(record.name), record.area});
  }
}

void WriteCfnList(AppContext& ctx) {
  std::string content;
  for (const ImageEntry& entry : ctx.images.Images())
    content += ListLine(entry);
  WriteListFile(ctx, content, "WriteCfnList");
}

int32_t GetCfnIndex(const AppContext& ctx) {
  const std::vector<ImageEntry>& images = ctx.images.Images();
  for (size_t i = 0; i < images.size(); ++i) {
    if (images[i].FileName == ctx.settings.CFN) return static_cast<int32_t>(i);
  }
  return -1;
}

std::string StoredImagePath(const AppContext& ctx, const std::string& path) {
  return LowerCase(ImagesFolder(ctx) + ListSafeName(BareName(path)) + ".bmp");
}

void AddToCfnList(AppContext& ctx, const std::string& path) {
  ctx.images.EnsureBuiltIn({"", Roi{}});
  // The name must survive the list file, and the picture is stored under this same name.
  ctx.settings.CFN = StoredImagePath(ctx, path);
  ctx.settings.CFNIndex = ctx.images.Count();
  ctx.images.Append({ctx.settings.CFN, kWholePicture});
  ctx.state.CurrentRoi = kWholePicture;
}

}  // namespace vantrel
