// The pixels the screen was last given, so that a redraw sends only those that differ.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

namespace vantrel {

// A copy of the buffer as it was last handed to the screen, kept per pixel so that a redraw
// can narrow what a pass drew on down to what it changed: a tick that redraws all the digits
// changes only some of them. Does not paint, and knows nothing of widgets or passes; when it
// holds nothing of the buffer's size, every pixel counts as changed.
class ShownFrame {
 public:
  // Whether a copy of a buffer of this size is held.
  bool Holds(QSize size) const { return !pixels_.isNull() && pixels_.size() == size; }
  // For each rectangle of within, the box around the pixels of buffer that differ from the
  // copy (none where nothing differs).
  QRegion Changed(const QImage& buffer, const QRegion& within) const;
  // Whether rect of buffer is the same as in the copy.
  bool Same(const QImage& buffer, const QRect& rect) const;
  // Takes region of buffer into the copy; all of it when the size differs.
  void Take(const QImage& buffer, const QRegion& region);
  void Forget() { pixels_ = QImage(); }

 private:
  QImage pixels_;
};

}  // namespace vantrel
