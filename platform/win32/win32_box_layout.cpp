/*
 * Measures and places a dialog box in pixels: text is measured in the dialog's own font, 96-dpi
 * measures are scaled to its DPI, and the window is sized around the wanted client area.
 */
#include "platform/win32/win32_box_layout.h"

#include <algorithm>

namespace vantrel {

int WrappedTextHeight(HWND dialog, const std::wstring& text, int width) {
  HDC dc = GetDC(dialog);
  if (!dc) return 0;
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  // An empty text is measured as one space, so it still takes the height of a line.
  const std::wstring shown = text.empty() ? L" " : text;
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  return std::max<int>(r.bottom - r.top, 1);
}

int BoxPixels(HWND dialog, int pixels96) {
  const UINT dpi = GetDpiForWindow(dialog);
  // GetDpiForWindow gives 0 for an invalid window, and the measure then stays unscaled; at 144 dpi
  // a margin of 12 becomes 18.
  return dpi > 0 ? MulDiv(pixels96, static_cast<int>(dpi), 96) : pixels96;
}

void PlaceBox(HWND dialog, int clientWidth, int clientHeight, const POINT* position, bool topmost) {
  // The adjustment pushes the left and top edges outwards too, so the window's size is taken as a
  // difference of edges.
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)),
                           GetDpiForWindow(dialog));
  UINT flags = SWP_NOACTIVATE;
  int x = 0;
  int y = 0;
  if (position) {
    x = position->x;
    y = position->y;
  } else {
    flags |= SWP_NOMOVE;
  }
  SetWindowPos(dialog, topmost ? HWND_TOPMOST : HWND_TOP, x, y, outer.right - outer.left,
               outer.bottom - outer.top, flags);
  SetForegroundWindow(dialog);
}

}  // namespace vantrel
