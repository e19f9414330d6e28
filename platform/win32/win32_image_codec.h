// Pictures on Windows through the Windows Imaging Component: the kind is told by the file's
// own first bytes, and only that kind's decoder ever sees the file.
#pragma once

#include "platform/image_codec.h"

namespace vantrel {

// Implements ImageCodec with WIC's BMP, JPEG, GIF and PNG decoders, its conversion to 32-bit
// BGRA (straight to 24 bits fails for PNG and GIF on some systems), its own scaling
// (RegionScaler) and its own bitmap writer. The file is read once into memory; its kind and
// size come from its own headers, and what the decoders take too easily (a PNG chunk longer
// than the file, a JPEG cut off before its end) is refused, all before any decoder runs, since
// some decode the whole picture as soon as they are opened; a PNG's text chunks are left out of
// what the decoder reads. A picture whose decoded frame would hold far more memory than its
// file's size justifies is refused then too. The rows are converted in strips, so the picture
// is never held twice. A GIF's first frame is placed on its logical screen, black around it.
// COM is initialised around each conversion; nothing is kept between calls.
class Win32ImageCodec final : public ImageCodec {
 public:
  ImageProbe Probe(const std::string& path) override;
  ImageFailure Convert(const std::string& path, const Rect& region, const std::string& target,
                       int64_t maxPixels) override;

  // The bytes a decode may hold for a picture file of fileBytes: a picture that decodes to far
  // more than its file holds is mostly empty, so the budget follows the file's size; the floor
  // takes every ordinary picture up to a 4K screenshot with transparency.
  static int64_t DecodeBudget(int64_t fileBytes);
};

}  // namespace vantrel
