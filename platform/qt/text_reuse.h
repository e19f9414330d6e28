// The text a pass printed, kept so that the next pass need only draw where its glyphs differ.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "platform/pixels/background_layer.h"
#include "platform/pixels/rect_set.h"

namespace vantrel {

// One glyph of a shaped line: which glyph of which font, where its origin is relative to the
// start of the baseline, and the pixels its outline may touch (with a margin for smoothing).
struct PlacedGlyph {
  QRawFont font;
  quint32 index = 0;
  QPointF origin;
  QRect reach;
  friend bool operator==(const PlacedGlyph& a, const PlacedGlyph& b) {
    return a.font == b.font && a.index == b.index && a.origin == b.origin;
  }
};

// A line of text as the surface places it: its cell (the box TextSize reports) at the pen
// position, its baseline, and the box of every pixel it may touch, inside the buffer.
struct PlacedLine {
  QString text;
  QRect cell;
  QPoint baseline;
  QRect box;
};

// The glyphs of text in font as laid out for a device of the given resolution, in logical order.
std::vector<PlacedGlyph> PlaceGlyphs(const QFont& font, const QString& text, QPaintDevice& device);

// Everything a printed line was drawn from, and the pixels it left: a text with the same font,
// colours, cell and baseline on the same background layer leaves the same pixels wherever the
// glyphs of both lines are the same, and those may be copied instead of drawn again. Does not
// draw and does not decide whether the pixels beneath still hold the layer; the surface does.
struct PrintedText {
  QFont font;
  QColor color;
  std::optional<QColor> background;
  QRect cell;
  QPoint baseline;
  BackgroundLayer layer;
  std::vector<PlacedGlyph> glyphs;
  QRect box;      // every pixel the line may have changed, inside the buffer
  QImage pixels;  // the buffer's pixels of box after the line was drawn, except in fresh
  // Whether the buffer still holds the line's pixels over all of box; the surface clears it
  // when it writes there, and then copies from pixels what it would otherwise find in place.
  bool inBuffer = true;
  // Where the line's pixels are in the buffer only: taken into pixels before the buffer is
  // written there, which a line printed again at once never needs.
  RectSet fresh;

  // Whether a line drawn with these inputs may take pixels from this one.
  bool SameInputs(const QFont& f, const QColor& c, const std::optional<QColor>& b, const QRect& r,
                  const QPoint& p, const BackgroundLayer& l) const {
    return font == f && color == c && background == b && cell == r && baseline == p && layer == l;
  }
  // The box, in the buffer, around the glyphs of both lines from the first that differs on:
  // outside it both lines leave the same pixels. None when the glyphs are all the same.
  std::optional<QRect> DifferingReach(const std::vector<PlacedGlyph>& other) const;
};

}  // namespace vantrel
