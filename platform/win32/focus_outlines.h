// The dotted focus outlines inverted over the surface's window since it was last redrawn.
#pragma once

// <windows.h> comes first: the other system headers build on it.
#include <windows.h>

#include "platform/win32/windows_api.h"

#include <vector>

#include "platform/types.h"

namespace vantrel::win32 {

// Remembers which outlines are inverted on the window's pixels (never in the buffer), so that a
// paint of part of the window from the buffer can invert them there again and the window keeps
// showing the buffer with the outlines over it; inverting an outline a second time erases it and
// forgets it. Does not decide when outlines are drawn or removed.
class FocusOutlines {
 public:
  // Inverts rect's outline on dc (the window's) and notes it, or forgets it if it was noted.
  void Invert(HDC dc, const Rect& rect);
  // Inverts every noted outline on dc: the paint of pixels that held them has just removed
  // them. Inverting commutes, so overlapping outlines come out as they were.
  void Restore(HDC dc) const;
  // The pixels that a repaint must cover to remove every outline, which are then forgotten.
  std::vector<Rect> Take();

 private:
  std::vector<Rect> shown_;
};

}  // namespace vantrel::win32
