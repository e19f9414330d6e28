#include "platform/win32/text_ink.h"

#include <algorithm>

namespace vantrel::win32 {

namespace {

// Smoothed glyphs are blended into the pixels next to their black box.
constexpr int32_t kSmoothingMargin = 1;

}  // namespace

Rect TextInkBox(HDC dc, int32_t x, int32_t y, const std::wstring& line) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE extent{0, metrics.tmHeight};
  if (!line.empty())
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
  Rect box{0, 0, extent.cx, extent.cy};
  // Each glyph's black box sits at its pen position; the pen moves on by the glyph's advance,
  // as TextOutW moves it.
  constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  int32_t pen = 0;
  bool outlined = true;
  for (const wchar_t c : line) {
    GLYPHMETRICS glyph{};
    if (GetGlyphOutlineW(dc, c, GGO_METRICS, &glyph, 0, nullptr, &kIdentity) == GDI_ERROR) {
      outlined = false;
      break;
    }
    const int32_t left = pen + glyph.gmptGlyphOrigin.x;
    const int32_t top = metrics.tmAscent - glyph.gmptGlyphOrigin.y;
    box = {std::min(box.left, left), std::min(box.top, top),
           std::max(box.right, left + static_cast<int32_t>(glyph.gmBlackBoxX)),
           std::max(box.bottom, top + static_cast<int32_t>(glyph.gmBlackBoxY))};
    pen += glyph.gmCellIncX;
  }
  // A font without outlines (a bitmap font) keeps its glyphs in their cells, but for the
  // overhang that a made-up bold or italic adds on the right, which its metrics state.
  if (!outlined) box = {0, 0, extent.cx + metrics.tmOverhang, extent.cy};
  return {x + box.left - kSmoothingMargin, y + box.top - kSmoothingMargin,
          x + box.right + kSmoothingMargin, y + box.bottom + kSmoothingMargin};
}

}  // namespace vantrel::win32
