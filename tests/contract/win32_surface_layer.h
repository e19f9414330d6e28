// The GDI drawing surface as the surface contract cases drive it, under Wine.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_window.h"

namespace vantrel::contract {

// A Win32Surface in a hidden main window, and its bitmap read back exactly as it holds it.
class Win32SurfaceLayer {
 public:
  static constexpr const char* kName = "Win32";

  Win32SurfaceLayer() { window_.Create({"Test Code", {300, 300}, {200, 200}, ""}); }

  Surface& surface() { return surface_; }

  // The bitmap's pixels, row by row from the top. GDI may still hold drawing back: flushed
  // first, as the surface does before it reads them itself.
  std::vector<Color> Pixels() {
    GdiFlush();
    DIBSECTION dib{};
    const Size size = surface_.ClientSize();
    if (size.width <= 0 || size.height <= 0 ||
        GetObjectW(GetCurrentObject(surface_.buffer(), OBJ_BITMAP), sizeof(dib), &dib) !=
            sizeof(dib)) {
      return {};
    }
    const auto* bits = static_cast<const uint32_t*>(dib.dsBm.bmBits);
    std::vector<Color> pixels;
    pixels.reserve(static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
    for (ptrdiff_t i = 0, n = ptrdiff_t{size.width} * size.height; i < n; ++i) {
      const uint32_t p = bits[i];  // 0x00RRGGBB
      pixels.push_back(MakeColor((p >> 16) & 255, (p >> 8) & 255, p & 255));
    }
    return pixels;
  }

  // Where the surface's own window lies in the main window's client area.
  Rect Placement() const {
    RECT r{};
    GetWindowRect(surface_.hwnd(), &r);
    MapWindowPoints(HWND_DESKTOP, window_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
  }

 private:
  Win32Window window_;
  Win32Surface surface_{window_.hwnd()};
};

}  // namespace vantrel::contract
