// The help page, the about box and the settings summary.
#pragma once

namespace vantrel {

struct AppContext;

// Our own help page, shipped in the program folder; "/" stands for the platform's separator.
constexpr const char* kHelpPageName = "help/index.html";

void OpenWebPage(AppContext& ctx);
void OpenAbout(AppContext& ctx);
void ShowSettings(AppContext& ctx);

}  // namespace vantrel
