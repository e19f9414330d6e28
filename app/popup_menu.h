// The right-click menu: its tree, its check marks and first item's text, and opening it.
#pragma once

#include <cstdint>

namespace vantrel {

struct AppContext;

// Builds the whole tree once, every item unchecked; stores the handle in PopupMenu.
void CreateContextMenu(AppContext& ctx);
// Sets the text of the first item (StartPause) and every check mark from the settings.
void SetMenus(AppContext& ctx);
// The context-menu request: opens the menu at the screen point in lParam (signed 16-bit
// halves), or at the window's top-left corner for a request from the keyboard (-1, -1), unless
// a text-area drag asked to swallow this one request.
void OnContextMenu(AppContext& ctx, intptr_t lparam);

}  // namespace vantrel
