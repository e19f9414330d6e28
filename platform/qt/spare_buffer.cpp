/*
 * Prepares a background in a spare image ahead of need, then trades images with the live buffer if
 * layer, size, format and resolution all still match.
 */
#include "platform/qt/spare_buffer.h"

namespace vantrel {

void SpareBuffer::Fill(const QImage& like, const BackgroundLayer& layer) {
  // Forgotten before anything can fail, so that a null image left by the early return is not taken
  // for a filled one.
  layer_.reset();
  if (pixels_.size() != like.size() || pixels_.format() != like.format()) {
    pixels_ = QImage(like.size(), like.format());
    if (pixels_.isNull()) return;
  }
  // Fonts are measured against the buffer's resolution, so the swapped image must keep it.
  pixels_.setDotsPerMeterX(like.dotsPerMeterX());
  pixels_.setDotsPerMeterY(like.dotsPerMeterY());
  layer.Fill(pixels_, pixels_.rect());
  layer_ = layer;
}

bool SpareBuffer::SwapInto(QImage& buffer, const BackgroundLayer& layer) {
  if (!Holds(layer) || pixels_.size() != buffer.size() || pixels_.format() != buffer.format() ||
      pixels_.dotsPerMeterX() != buffer.dotsPerMeterX() ||
      pixels_.dotsPerMeterY() != buffer.dotsPerMeterY()) {
    return false;
  }
  buffer.swap(pixels_);
  layer_.reset();
  return true;
}

}  // namespace vantrel
