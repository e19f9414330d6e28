#include "app/help_about.h"

#include <algorithm>

#include "app/window_geometry.h"
#include "display/text_area.h"
#include "model/app_context.h"
#include "settings/path_names.h"
#include "settings/settings_file.h"
#include "settings/shown_text.h"

namespace vantrel {

namespace {

// A path as the path of a file address: a "#", "?" or "%" in a folder name would otherwise
// end the path or start an escape, and the page would not be found.
std::string AddressPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// The address of a local file: "/" between the names, and a drive letter ("C:\...") after a
// "/" of its own with its colon as it is, since the colon belongs to the address's path.
std::string FileAddress(const Files& files, std::string path) {
  std::replace(path.begin(), path.end(), files.PathSeparator(), '/');
  std::string drive;
  if (path.size() >= 2 && path[0] != '/' && path[1] == ':') {
    drive = "/" + path.substr(0, 2);
    path.erase(0, 2);
  }
  return "file://" + drive + AddressPath(path);
}

}  // namespace

void OpenWebPage(AppContext& ctx) {
  // The address of a local page, whole: a folder named in other than Latin letters takes nine
  // characters of the address for each of them, and an address cut short names no page. A
  // shell that takes less is the platform's to know.
  const Files& files = ctx.platform.files;
  ctx.platform.shell.OpenAddress(
      FileAddress(files, ctx.paths.shippedFolder + LocalPath(files, kHelpPageName)));
}

void OpenAbout(AppContext& ctx) {
  const int32_t onTop = ctx.settings.OnTop;
  ctx.settings.OnTop = 0;
  SetOnTop(ctx);
  ctx.platform.dialogs.ShowMessage(
      {Fill(Tr(ctx, T_("Vantrel {1}")), {"v1.0"}), Tr(ctx, T_("About")), MessageIcon::Information});
  ctx.settings.OnTop = onTop;
  SetOnTop(ctx);
}

void ShowSettings(AppContext& ctx) {
  std::string body = Tr(ctx, T_("Main Image: ")) + ctx.settings.CFN;
  for (const ImageEntry& entry : ctx.images.Images()) {
    if (entry.FileName == ctx.settings.CFN) {
      body += "\r\n" + RoiNumbers(entry.TextArea);
      break;
    }
  }
  ctx.platform.dialogs.ShowMessage(
      {Tr(ctx, T_("Settings:")) + "\r\n" + body, Tr(ctx, T_("About")), MessageIcon::Information});
}

}  // namespace vantrel
