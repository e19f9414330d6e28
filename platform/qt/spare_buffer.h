// A second buffer, written ahead with the background a coming pass is to cover the buffer with.
#pragma once

#include <QImage>
#include <cstddef>
#include <optional>

#include "platform/qt/background_layer.h"

namespace vantrel {

// Holds a layer written over an image like the buffer, so that the pass that covers the buffer
// with that layer can swap the images in place of writing every pixel: the writing is done
// while the program is idle. The buffer given back is kept as the next spare. Does not decide
// which layer comes next, and does not draw over the layer; the surface does.
class SpareBuffer {
 public:
  // Whether the spare holds layer written whole.
  bool Holds(const BackgroundLayer& layer) const { return layer_ && *layer_ == layer; }
  // Writes layer over a spare of like's size, format and resolution.
  void Fill(const QImage& like, const BackgroundLayer& layer);
  // When the spare holds layer at buffer's size, swaps the two and returns true; buffer then
  // holds exactly what layer.Fill over the whole of it would have written.
  bool SwapInto(QImage& buffer, const BackgroundLayer& layer);
  // Lets go of the pixels and the layer: no pass is known to come that could take them.
  void Release() {
    pixels_ = QImage();
    layer_.reset();
  }
  // The bytes of pixels held.
  size_t bytes() const { return static_cast<size_t>(pixels_.sizeInBytes()); }

 private:
  QImage pixels_;
  std::optional<BackgroundLayer> layer_;
};

}  // namespace vantrel
