/*
 * Checks the bookkeeping that lets a surface skip redrawing a background it already has. A toy
 * surface follows the book's orders: it fills the layer whole only when told to, puts the layer
 * back where old drawing is due to go, and copies to its screen just the rectangles the book
 * returns. Each case runs passes on one surface and compares its buffer with that of a surface
 * that never drew before, so that saved work can't change the picture. The last test asks the book
 * directly about its layer and what is due.
 */
#include "platform/pixels/redraw_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/pixels/background_layer.h"
#include "platform/pixels/pixel_rows.h"
#include "platform/pixels/rect_set.h"
#include "platform/types.h"

namespace vantrel {

// Found by GoogleTest through the type's namespace.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

constexpr Size kSize{40, 40};
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kInk = 0xFFFFFFFF;

// A surface as small as the book allows: a buffer of pixels drawn as the book says, and a screen
// that a redraw or a paint copies rectangles of the buffer to.
class ToySurface {
 public:
  ToySurface() { Resize(kSize); }

  void Resize(Size size) {
    // Settled while the old size and layer still hold, since the due rectangles belong to the old
    // buffer.
    Write(book_.Settle());
    size_ = size;
    buffer_.assign(static_cast<size_t>(size.width * size.height), 0);
    screen_ = buffer_;
    book_.Resized(size);
  }
  void Fill(const BackgroundLayer& layer) {
    // Cover returns false when the same layer is already there. Nothing is filled then; what was
    // drawn over it becomes due and is written later, by Draw, Paint or Redraw.
    if (book_.Cover(layer)) layer.Fill(Rows(), {0, 0, size_.width, size_.height});
  }
  void Draw(const Rect& rect, uint32_t pixel) {
    // The due part under rect gets the layer back before the new pixels go on top. The other way
    // round, the layer would wipe them out.
    Write(book_.Drawing(rect));
    ForEachPixel(rect, [&](size_t at) { buffer_[at] = pixel; });
  }
  // Finds the pixels of rect in place, as a line printed again over the same glyphs does.
  void KeepInPlace(const Rect& rect) { book_.Keep(RectSet(rect), RedrawBook::Kept::kInPlace); }
  void Paint(const Rect& rect) {
    // Drawing that is due to go must be gone from the buffer before any of it is copied to the
    // screen.
    Write(book_.Settle());
    Show(rect);
    book_.Painted(rect, buffer_.data());
  }
  std::vector<Rect> Redraw() {
    Write(book_.Settle());
    // Asked only after the due parts are written, because the book reads the buffer to find what
    // to show.
    const std::vector<Rect> shown = book_.Redraw(buffer_.data());
    for (const Rect& rect : shown)
      Show(rect);
    return shown;
  }

  RedrawBook& book() { return book_; }
  const std::vector<uint32_t>& buffer() const { return buffer_; }
  const std::vector<uint32_t>& screen() const { return screen_; }

 private:
  PixelRows Rows() { return {buffer_.data(), size_.width, size_.width, size_.height}; }
  // Anything due implies a known layer, so Layer() is only dereferenced inside the loop; with
  // nothing due it may be null.
  void Write(const RectSet& due) {
    for (const Rect& rect : due.Rects())
      book_.Layer()->Fill(Rows(), rect);
  }
  void Show(const Rect& rect) {
    ForEachPixel(rect, [&](size_t at) { screen_[at] = buffer_[at]; });
  }
  template <typename Visit>
  void ForEachPixel(const Rect& rect, Visit visit) const {
    // Cuts rect to the surface, so callers may pass one that reaches beyond it.
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, size_.height); ++y) {
      for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, size_.width); ++x)
        visit(static_cast<size_t>(y * size_.width + x));
    }
  }

  Size size_;
  RedrawBook book_;
  std::vector<uint32_t> buffer_;
  std::vector<uint32_t> screen_;
};

BackgroundLayer Solid(uint32_t pixel) {
  return BackgroundLayer::Solid(kSize, pixel);
}

using Pass = std::function<void(ToySurface&)>;

struct PassesCase {
  const char* what;
  std::vector<Pass> passes;
  // What the last redraw hands the screen.
  std::vector<Rect> shown;
  // The pixels the last pass must leave, as a surface that never drew before draws them; the
  // last pass itself when none is given.
  Pass fresh = nullptr;
};

// A fill, then drawing with ink over rect.
Pass Over(uint32_t fill, const Rect& rect, uint32_t ink) {
  // Captures by value, as the pass runs after Over has returned and its arguments are gone.
  return [=](ToySurface& s) {
    s.Fill(Solid(fill));
    s.Draw(rect, ink);
  };
}

TEST(RedrawBookTest, EachPassShowsWhatAFreshSurfaceDrawsAndOnlyWhatItChanged) {
  const Rect digit{4, 4, 10, 12};
  const Rect other{20, 4, 26, 12};
  const Rect part{4, 4, 7, 12};
  const Pass digitOnBlue = Over(kBlue, digit, kInk);
  const Pass blue = [](ToySurface& s) { s.Fill(Solid(kBlue)); };
  // Keeps columns 4 to 6 of the digit and draws nothing, so only columns 7 to 9 go back to blue.
  // On a fresh surface there would be no ink to keep, which is why its case names another pass to
  // compare with.
  const Pass keeping = [&](ToySurface& s) {
    s.Fill(Solid(kBlue));
    s.KeepInPlace(part);
  };
  // The paint puts red on the screen and the second fill takes it away again. The buffer then
  // matches the last redraw there, so comparing with that alone would leave the red standing.
  const Pass paintedMidway = [&](ToySurface& s) {
    s.Fill(Solid(kBlue));
    s.Draw(other, kRed);
    s.Paint({0, 0, 40, 40});
    s.Fill(Solid(kBlue));
  };
  const Pass smaller = [&](ToySurface& s) {
    s.Resize({30, 20});
    s.Fill(BackgroundLayer::Solid({30, 20}, kBlue));
    s.Draw(digit, kInk);
  };
  const std::vector<PassesCase> cases = {
      {"the first pass: all of it", {digitOnBlue}, {{0, 0, 40, 40}}},
      {"the same fill and drawing again: nothing", {digitOnBlue, digitOnBlue}, {}},
      {"the same fill, drawn elsewhere: what was drawn over it goes, the new drawing comes",
       {digitOnBlue, Over(kBlue, other, kInk)},
       {digit, other}},
      {"the same fill alone: only what was drawn over it", {digitOnBlue, blue}, {digit}},
      {"another fill: every pixel", {digitOnBlue, Over(kRed, digit, kInk)}, {{0, 0, 40, 40}}},
      {"part of the drawing found in place over the fill again: the rest goes",
       {digitOnBlue, keeping},
       {{7, 4, 10, 12}},
       Over(kBlue, part, kInk)},
      {"drawing over part of what is due: the rest is put back",
       {digitOnBlue, Over(kBlue, {6, 0, 8, 40}, kRed)},
       {{6, 0, 8, 4}, {4, 4, 10, 12}, {6, 12, 8, 40}}},
      {"a paint in the middle of a pass that showed drawing taken away again",
       {digitOnBlue, paintedMidway},
       {{0, 0, 40, 40}},
       blue},
      {"a new size: all of it", {digitOnBlue, smaller}, {{0, 0, 30, 20}}},
  };
  for (const PassesCase& c : cases) {
    SCOPED_TRACE(c.what);
    ToySurface surface;
    std::vector<Rect> shown;
    for (const Pass& pass : c.passes) {
      pass(surface);
      shown = surface.Redraw();
      // Catches a redraw that shows too little; the check of the rectangles at the end catches one
      // that shows too much.
      ASSERT_EQ(surface.screen(), surface.buffer()) << "the screen shows the buffer";
    }
    ToySurface fresh;
    (c.fresh ? c.fresh : c.passes.back())(fresh);
    fresh.Redraw();
    EXPECT_EQ(surface.buffer(), fresh.buffer());
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(RedrawBookTest, TheLayerIsKnownUntilDroppedOrTheSizeChanges) {
  ToySurface surface;
  RedrawBook& book = surface.book();
  EXPECT_EQ(book.Layer(), nullptr);
  EXPECT_FALSE(book.OnLayer({0, 0, 1, 1}));
  surface.Fill(Solid(kBlue));
  surface.Draw({4, 4, 10, 12}, kInk);
  ASSERT_NE(book.Layer(), nullptr);
  EXPECT_TRUE(book.Layer()->IsSolid(kBlue));
  // Shares just the pixel (9, 11) with the drawing, which is enough. The next rect starts at (10,
  // 12) and only meets its corner.
  EXPECT_FALSE(book.OnLayer({9, 11, 12, 14})) << "drawn over";
  EXPECT_TRUE(book.OnLayer({10, 12, 12, 14}));
  surface.Redraw();

  surface.Fill(Solid(kBlue));
  EXPECT_TRUE(book.OnLayer({4, 4, 10, 12})) << "the drawing is due to go";
  // From here the book is called without the surface, so no pixels are written and only its own
  // account changes.
  const RectSet due = book.Drawing({0, 0, 6, 6});
  EXPECT_EQ(due.Rects(), (std::vector<Rect>{{4, 4, 6, 6}})) << "the due part of what is drawn";
  EXPECT_TRUE(book.Drawing({0, 0, 6, 6}).Empty()) << "no longer due";

  // What remains of the 6 x 8 drawing once its top left 2 x 2 pixels were handed out: the right
  // part of the two upper rows, then the six full rows below.
  EXPECT_EQ(book.Settle().Rects(), (std::vector<Rect>{{6, 4, 10, 6}, {4, 6, 10, 12}}));
  book.DropLayer();
  EXPECT_EQ(book.Layer(), nullptr);
  // The same blue as before, yet it must be filled whole, since the dropped layer no longer
  // vouches for the buffer.
  EXPECT_TRUE(book.Cover(Solid(kBlue))) << "drawn whole again";
  book.Resized({20, 10});
  EXPECT_EQ(book.Layer(), nullptr);
  EXPECT_TRUE(book.Cover(BackgroundLayer::Solid({20, 10}, kBlue)));
}

}  // namespace
}  // namespace vantrel
