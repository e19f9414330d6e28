#include "settings/storable_name.h"

#include "model/app_context.h"
#include "settings/shown_text.h"

namespace vantrel {

namespace {

// The name as the box shows it: its line breaks written out, so that the user sees where they
// are instead of a name torn over several lines.
std::string Visible(std::string_view name) {
  std::string shown;
  for (char c : name) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

bool FitsOnOneLine(std::string_view name) {
  return name.find_first_of("\r\n") == std::string_view::npos;
}

bool AcceptChosenName(AppContext& ctx, const std::string& name, const std::string& title) {
  if (FitsOnOneLine(name)) return true;
  ctx.platform.dialogs.ShowMessage({Tr(ctx, T_("This file cannot be chosen:")) + "\r\n" +
                                        Visible(name) + "\r\n\r\n" +
                                        Tr(ctx, T_("Its name contains a line break.")),
                                    title, MessageIcon::Exclamation});
  return false;
}

}  // namespace vantrel
