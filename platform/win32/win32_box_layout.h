// Pixel layout shared by the boxes of our own: the dialog font's measures and the placing of the
// controls inside a client area.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <string>

namespace vantrel {

// The measures at 96 dots per inch; a box lays itself out with them scaled to its own DPI, as
// the system scales its font.
inline constexpr int kBoxMargin = 12;
inline constexpr int kBoxButtonWidth = 88;
inline constexpr int kBoxButtonHeight = 26;
inline constexpr int kBoxTextWidth = 340;

// pixels96 (a measure at 96 dots per inch) in pixels of the dialog's monitor.
int BoxPixels(HWND dialog, int pixels96);

// The height of text wrapped to width in the dialog's font.
int WrappedTextHeight(HWND dialog, const std::wstring& text, int width);

// Gives the dialog this client size with its top-left corner at position (nullopt: where it is),
// above every other window of the topmost band when asked to, and brings it to the foreground.
void PlaceBox(HWND dialog, int clientWidth, int clientHeight, const POINT* position, bool topmost);

}  // namespace vantrel
