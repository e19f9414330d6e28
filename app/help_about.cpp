#include "app/help_about.h"

#include "app/window_geometry.h"
#include "display/text_area.h"
#include "model/app_context.h"
#include "settings/settings_file.h"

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

}  // namespace

void OpenWebPage(AppContext& ctx) {
  // The address of a local page; the desktop hands at most 259 characters of it on.
  const std::string address =
      ("file://" + AddressPath(ctx.paths.shippedFolder + kHelpPageName)).substr(0, 259);
  ctx.platform.shell.OpenAddress(address);
}

void OpenAbout(AppContext& ctx) {
  const int32_t onTop = ctx.settings.OnTop;
  ctx.settings.OnTop = 0;
  SetOnTop(ctx);
  ctx.platform.dialogs.ShowMessage({"Vantrel v1.0", "About", MessageIcon::Information});
  ctx.settings.OnTop = onTop;
  SetOnTop(ctx);
}

void ShowSettings(AppContext& ctx) {
  std::string body = "Main Image: " + ctx.settings.CFN;
  for (const ImageEntry& entry : ctx.images.Images()) {
    if (entry.FileName == ctx.settings.CFN) {
      body += "\r\n" + RoiNumbers(entry.TextArea);
      break;
    }
  }
  ctx.platform.dialogs.ShowMessage({"Settings:\r\n" + body, "About", MessageIcon::Information});
}

}  // namespace vantrel
