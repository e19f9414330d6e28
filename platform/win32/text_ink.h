// Where a line of text drawn with TextOutW may put pixels.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <string>

#include "platform/types.h"

namespace vantrel::win32 {

// The box that TextOutW(dc, x, y, line) with the font of dc and text aligned at its top left can
// draw on: the cell that GetTextExtentPoint32W measures (which an opaque background fills) and
// every glyph's ink, which reaches beyond the cell for italics and for glyphs that overhang
// their advance. Measures only; draws nothing.
Rect TextInkBox(HDC dc, int32_t x, int32_t y, const std::wstring& line);

}  // namespace vantrel::win32
