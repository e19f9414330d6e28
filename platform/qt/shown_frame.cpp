/*
 * Compares a buffer with the held copy row by row, as 32-bit pixels. Changed and Same only read
 * the copy; Take updates it, so pixels not taken count as changed again next time. Without a copy
 * of the buffer's size, Changed returns all of the clipped region and Take copies everything.
 */
#include "platform/qt/shown_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/pixels/row_difference.h"

namespace vantrel {
namespace {

const QRgb* Row(const QImage& image, int y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

bool RowsEqual(const QImage& a, const QImage& b, int y, int left, int width) {
  return std::memcmp(Row(a, y) + left, Row(b, y) + left,
                     static_cast<size_t>(width) * sizeof(QRgb)) == 0;
}

}  // namespace

QRegion ShownFrame::Changed(const QImage& buffer, const QRegion& within) const {
  if (!Holds(buffer.size())) return within & buffer.rect();
  QRegion changed;
  for (const QRect& part : within) {
    const QRect rect = part & buffer.rect();
    if (rect.isEmpty()) continue;
    const int left = rect.left();
    const int width = rect.width();
    int top = rect.top();
    while (top <= rect.bottom() && RowsEqual(buffer, pixels_, top, left, width))
      ++top;
    if (top > rect.bottom()) continue;
    int bottom = rect.bottom();
    // Needs no lower bound: row top is known to differ, so the loop stops there at the latest.
    while (RowsEqual(buffer, pixels_, bottom, left, width))
      --bottom;
    // Each row only needs looking at outside the columns already known to differ.
    int first = rect.right() + 1;
    int last = left - 1;
    for (int y = top; y <= bottom; ++y) {
      const QRgb* now = Row(buffer, y);
      const QRgb* was = Row(pixels_, y);
      // With columns 0 to 9, a row differing in 4 to 6 sets first 4 and last 6. If the next
      // differs only in 8, the search left of 4 finds nothing, the one from 7 on moves last to 8,
      // and the box spans 4 to 8.
      const int x = FirstDifference(now, was, left, first);
      if (x == rect.right() + 1) continue;  // the whole row is the same
      first = std::min(first, x);
      last = std::max(last, EndOfDifference(now, was, last + 1, rect.right() + 1) - 1);
    }
    changed += QRect(QPoint(first, top), QPoint(last, bottom));
  }
  return changed;
}

bool ShownFrame::Same(const QImage& buffer, const QRect& rect) const {
  if (!Holds(buffer.size())) return false;
  const QRect area = rect & buffer.rect();
  // A rect wholly outside the buffer leaves no rows to compare, and the answer is true.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    if (!RowsEqual(buffer, pixels_, y, area.left(), area.width())) return false;
  }
  return true;
}

void ShownFrame::Take(const QImage& buffer, const QRegion& region) {
  if (!Holds(buffer.size())) {
    // A deep copy, so later drawing into buffer cannot alter the held pixels.
    pixels_ = buffer.copy();
    return;
  }
  for (const QRect& part : region) {
    const QRect rect = part & buffer.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      std::memcpy(reinterpret_cast<QRgb*>(pixels_.scanLine(y)) + rect.left(),
                  Row(buffer, y) + rect.left(), static_cast<size_t>(rect.width()) * sizeof(QRgb));
    }
  }
}

}  // namespace vantrel
