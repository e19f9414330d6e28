/*
 * Drawing gathers in overLayer_ until the same layer is laid again, which turns it into due_;
 * Drawing, Settle or Keep then takes it out. Meanwhile drawn_ collects the areas that Redraw
 * compares with shown_. Settle comes before Redraw, so that the frame compared holds the finished
 * pixels.
 */
#include "platform/pixels/redraw_book.h"

#include <algorithm>
#include <utility>

namespace vantrel {

Rect RedrawBook::Clipped(const Rect& rect) const {
  return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, size_.width),
          std::min(rect.bottom, size_.height)};
}

void RedrawBook::Resized(Size size) {
  size_ = size;
  layer_.reset();
  overLayer_ = {};
  due_ = {};
  drawn_ = RectSet(Whole());
  unsure_ = unsure_ & drawn_;
}

RectSet RedrawBook::Drawing(const Rect& area) {
  return Drawing(RectSet(Clipped(area)));
}

RectSet RedrawBook::Drawing(const RectSet& area) {
  if (area.Empty()) return {};
  // With columns 0 to 100 due and an area of 40 to 60, only 40 to 60 is returned; the rest stays
  // due.
  RectSet due = due_ & area;
  due_ -= due;
  drawn_ |= area;
  if (layer_) overLayer_ |= area;
  return due;
}

bool RedrawBook::Cover(BackgroundLayer layer) {
  if (layer_ && *layer_ == layer) {
    // Everything outside what was drawn over it still holds the layer.
    due_ |= std::exchange(overLayer_, {});
    return false;
  }
  layer_ = std::move(layer);
  overLayer_ = {};
  due_ = {};
  drawn_ = RectSet(Whole());
  return true;
}

RectSet RedrawBook::Settle() {
  drawn_ |= due_;
  return std::exchange(due_, {});
}

void RedrawBook::Keep(const RectSet& rects, Kept how) {
  due_ -= rects;
  // Kept pixels still lie over the layer, so the next Cover with an equal layer makes them due
  // again.
  if (layer_) overLayer_ |= rects;
  if (how == Kept::kWrittenAgain) drawn_ |= rects;
}

void RedrawBook::DropLayer() {
  layer_.reset();
  overLayer_ = {};
}

void RedrawBook::Painted(const Rect& rect, const uint32_t* frame) {
  const Rect area = Clipped(rect);
  if (area.Width() <= 0 || area.Height() <= 0 || !drawn_.Intersects(area)) return;
  // Elsewhere the buffer holds what the screen was given, as every Redraw leaves it.
  if (frame && shown_.Same(frame, size_, area)) return;
  unsure_ |= area;
}

std::vector<Rect> RedrawBook::Redraw(const uint32_t* frame) {
  RectSet changed;
  if (!frame) {
    // Nothing to read and nothing to show.
  } else if (!shown_.Holds(size_)) {
    changed = RectSet(Whole());
  } else {
    for (const Rect& rect : shown_.Changed(frame, size_, drawn_.Rects()))
      changed |= rect;
    // These go in uncompared, because shown_ may not match what the screen shows there.
    changed |= unsure_;
  }
  // The copy is updated only after Changed has compared against its old pixels.
  if (frame) shown_.Take(frame, size_, changed.Rects());
  drawn_ = {};
  unsure_ = {};
  return std::move(changed).Rects();
}

}  // namespace vantrel
