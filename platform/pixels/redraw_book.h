// What a surface's screen was given, what a pass drew on, and the background layer beneath.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pixels/background_layer.h"
#include "platform/pixels/rect_set.h"
#include "platform/pixels/shown_pixels.h"
#include "platform/types.h"

namespace vantrel {

// The bookkeeping of one drawing buffer, so that a redraw hands the screen only the pixels a
// pass changed. It holds:
// - what the screen was last given (a copy of those pixels), and where a paint from a buffer in
//   the middle of a pass may have shown it other pixels;
// - where the pass drew on the buffer;
// - the last background layer (a step that covered the whole buffer) and where the buffer has
//   been drawn on since, so that the same step again costs only what was drawn over it;
// - where that cost is still due: there the buffer holds the layer, but its pixels still show
//   what the last pass drew over it. A surface may write the layer there at once (Settle), or
//   leave it until the buffer is drawn on or looked at there, so that a line of text printed
//   again finds its pixels in place and keeps them (Keep).
// The surface draws; the book never writes a pixel. Wherever it hands back rectangles that are
// due, the caller must write the layer there (Layer()->Fill) before anything else draws there or
// reads the buffer there. Works in the buffer's coordinates and clips to its size.
class RedrawBook {
 public:
  // The buffer has a new size and unknown pixels: every pixel counts as drawn on, and the layer
  // is gone. Nothing may be due (Settle first: the pixels due belong to the old buffer).
  void Resized(Size size);

  // Notes that the pass is about to draw on area (clipped to the buffer), over the layer if
  // there is one. Returns where the layer is due inside area, no longer due once returned.
  [[nodiscard]] RectSet Drawing(const Rect& area);
  [[nodiscard]] RectSet Drawing(const RectSet& area);
  // A step that covers the whole buffer with layer. True when the caller must draw all of it (it
  // is another layer than the one there, which every pixel now counts as drawn on for); false
  // when it is the layer there already, and then what was drawn over it is due.
  [[nodiscard]] bool Cover(BackgroundLayer layer);
  // Where the layer is due, noted as drawn on and no longer due.
  [[nodiscard]] RectSet Settle();
  // How kept pixels come to be in the buffer: left in place from the last pass, whose pixels the
  // screen was given, or written there again (they count as drawn on).
  enum class Kept { kInPlace, kWrittenAgain };
  // Takes rects, where the layer is due, as holding what the last pass drew over the layer there:
  // it is kept instead of being taken away.
  void Keep(const RectSet& rects, Kept how);
  // Lets go of the layer: from now on nothing is known to lie beneath what is drawn. Nothing
  // may be due (Settle first).
  void DropLayer();

  // The last background layer, or null.
  const BackgroundLayer* Layer() const { return layer_ ? &*layer_ : nullptr; }
  // Whether the buffer holds the layer over rect, due or not: nothing was drawn over it there
  // since it was laid. False without a layer.
  bool OnLayer(const Rect& rect) const { return layer_ && !overLayer_.Intersects(rect); }

  // A paint copied rect of the buffer to the screen. Where the pass drew there, the screen may
  // now show pixels other than those the copy holds; frame (the buffer, rows top first with no
  // padding, settled) narrows that to a paint whose pixels differ from the copy. Without a frame
  // any drawing under rect counts.
  void Painted(const Rect& rect, const uint32_t* frame);
  void Painted(const Rect& rect) { Painted(rect, nullptr); }
  // Ends the pass: what the screen must be given of frame (the buffer as above, settled), as
  // disjoint rectangles, which are then taken as given. Inside what the pass drew on only the
  // pixels that differ from what the screen was given; where a paint may have shown others;
  // all of the buffer when the screen was never given a frame of its size. Without a frame
  // (a buffer of no size) nothing.
  std::vector<Rect> Redraw(const uint32_t* frame);

 private:
  Rect Whole() const { return {0, 0, size_.width, size_.height}; }
  Rect Clipped(const Rect& rect) const;

  Size size_;
  ShownPixels shown_;
  RectSet drawn_;   // drawn on since the last Redraw
  RectSet unsure_;  // painted while drawn on: the screen may show other pixels than shown_
  std::optional<BackgroundLayer> layer_;
  RectSet overLayer_;  // drawn over layer_ since it was laid; disjoint from due_
  RectSet due_;        // holds layer_, but its pixels still show the last pass's drawing
};

}  // namespace vantrel
