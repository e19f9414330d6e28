#include "images/cfn_list.h"

#include "images/cfn_list_format.h"
#include "model/app_context.h"
#include "settings/error_report.h"
#include "settings/path_names.h"
#include "settings/settings_file.h"
#include "settings/shown_text.h"
#include "settings/stored_paths.h"
#include "settings/text.h"

namespace vantrel {

namespace {

constexpr int kInputPastEnd = 62;
constexpr Roi kWholePicture{0, 0, kRoiReferenceWidth, kRoiReferenceHeight};
constexpr Roi kCreatedArea{20, 20, 380, 180};

std::string ImagesFolder(const AppContext& ctx) {
  return ProgramFolder(ctx) + "main_images" + ctx.platform.files.PathSeparator();
}

// The file name of a path without its extension: after the last separator, up to its last dot.
std::string BareName(const Files& files, const std::string& path) {
  std::string name = path.substr(NameStart(files, path));
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

// Where a listed picture is now: the name as read while a file has it (re-based like every
// stored path, RebasedPath), else the file of the same name in main_images. The list holds
// absolute paths, so a program folder that was moved, copied or renamed (a quote in its name is
// stored as "_") would otherwise lose every entry. Empty when neither exists.
std::string FindListedPicture(const AppContext& ctx, const std::string& listed) {
  const Files& files = ctx.platform.files;
  const std::string name(TrimEnds(listed, " \t"));
  if (name.empty()) return "";
  const std::string rebased = RebasedPath(files, ProgramFolder(ctx), name);
  if (files.FileExists(rebased, false)) return rebased == name ? listed : rebased;
  const std::string here = ImagesFolder(ctx) + name.substr(NameStart(files, name));
  return files.FileExists(here, false) ? here : "";
}

void WriteListFile(AppContext& ctx, const std::string& content, std::string_view routine) {
  const FileError error = ctx.platform.files.ReplaceFile(ctx.settings.CFNListFile, content);
  if (error != FileError::None) ReportError(ctx, error, routine);
}

void ShowNoEntries(AppContext& ctx) {
  ctx.platform.dialogs.ShowMessage({Tr(ctx, T_("Error: No messages found!")),
                                    Tr(ctx, T_("Load Iamge Data")), MessageIcon::Information});
}

}  // namespace

void CreateCfnList(AppContext& ctx) {
  const std::string folder = ImagesFolder(ctx);
  std::string content;
  for (const std::string& name : ctx.platform.files.ListFiles(folder, ".bmp")) {
    content += ListLine({StoredName(ProgramFolder(ctx), folder + name), kCreatedArea});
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
    const std::string found = FindListedPicture(ctx, record.name);
    if (found.empty()) continue;
    const std::string fileName = StoredPathName(ctx, found);
    // The current picture stays current where it was found. The list writes names as they
    // are held, as the settings do; a hand-edited name follows the lower-case rule.
    if (found != record.name && (ctx.settings.CFN == record.name ||
                                 ctx.settings.CFN == StoredName(ProgramFolder(ctx), record.name)))
      ctx.settings.CFN = fileName;
    ctx.images.Append({fileName, record.area});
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
  return StoredName(ProgramFolder(ctx),
                    ImagesFolder(ctx) + ListSafeName(BareName(ctx.platform.files, path)) + ".bmp");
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
