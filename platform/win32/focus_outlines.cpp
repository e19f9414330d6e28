#include "platform/win32/focus_outlines.h"

#include <algorithm>
#include <utility>

namespace vantrel::win32 {

namespace {

void InvertOutline(HDC dc, const Rect& rect) {
  const RECT r{rect.left, rect.top, rect.right, rect.bottom};
  DrawFocusRect(dc, &r);
}

}  // namespace

void FocusOutlines::Invert(HDC dc, const Rect& rect) {
  if (dc) InvertOutline(dc, rect);
  const auto found = std::find(shown_.begin(), shown_.end(), rect);
  if (found != shown_.end()) {
    shown_.erase(found);
  } else {
    shown_.push_back(rect);
  }
}

void FocusOutlines::Restore(HDC dc) const {
  for (const Rect& rect : shown_)
    InvertOutline(dc, rect);
}

std::vector<Rect> FocusOutlines::Take() {
  std::vector<Rect> covered = std::exchange(shown_, {});
  // The dots lie inside the box; one pixel more on each side also covers a box of no width,
  // whose edge may still get dots.
  for (Rect& rect : covered)
    rect = {rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
  return covered;
}

}  // namespace vantrel::win32
