// What a step that covered the whole buffer drew, kept so that any part of it can be drawn again.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace vantrel {

// The pixels of one step that covered the whole buffer: a fill with one colour, a run of
// vertical lines across the whole width, or a picture over all of it. Any rectangle of them can
// be written again, so that what was drawn over the step can be taken away without repeating
// it. Two layers are equal when they give the same pixels by the same step. A picture is
// shared, not copied. Does not decide when a step covers the buffer; the surface does.
class BackgroundLayer {
 public:
  static BackgroundLayer Solid(QSize size, QRgb rgb);
  // colours: one per column of the buffer, from the left.
  static BackgroundLayer Columns(QSize size, std::vector<QRgb> colours);
  // picture: drawn with its top-left corner at origin; it must cover the buffer.
  static BackgroundLayer Picture(QSize size, QImage picture, QPoint origin);

  // Whether the layer is a fill with the colour rgb.
  bool IsSolid(QRgb rgb) const { return kind_ == Kind::kSolid && rgb_ == rgb; }
  // Writes the layer's pixels of rect (inside the buffer) into buffer.
  void Fill(QImage& buffer, const QRect& rect) const;
  friend bool operator==(const BackgroundLayer& a, const BackgroundLayer& b);

 private:
  enum class Kind { kSolid, kColumns, kPicture };
  BackgroundLayer(Kind kind, QSize size) : kind_(kind), size_(size) {}

  Kind kind_;
  QSize size_;
  QRgb rgb_ = 0;
  std::vector<QRgb> colours_;
  QImage picture_;
  QPoint origin_;
};

}  // namespace vantrel
