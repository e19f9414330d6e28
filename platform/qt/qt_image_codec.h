// Pictures on Qt: the kind is told by the file's first bytes and only that kind's reader ever
// sees the file; the size comes from the header before anything is decoded.
#pragma once

#include <optional>

#include "platform/common/picture_structure.h"
#include "platform/image_codec.h"
#include "platform/qt/file_identity.h"

namespace vantrel {

// Implements ImageCodec with its own area-averaging reduction and BMP writer over libjpeg,
// libpng and giflib where a picture is reduced, and QImageReader otherwise. A JPEG is decoded
// at the smallest of the decoder's reduced scales that still holds the region at full output
// size, so a large photograph costs a fraction of its full decode; along the region's edges it
// is decoded at full scale, so nothing beyond them seeps in, the parts at the same time. A PNG or
// GIF is averaged strip by strip as it is decoded, never held whole. Before any decoder starts, a
// picture whose decode would hold more memory than its file's budget allows (DecodeBudget) is
// refused, whatever the scale it would be decoded at, and a PNG's text chunks are left out of what
// a decoder reads. The file's structure is read by the parser both layers share (platform/common/).
// Each call opens, decodes and releases everything it uses; all it keeps is what a Probe found of a
// PNG's chunks, for the Convert that follows it on the same unchanged file.
class QtImageCodec final : public ImageCodec {
 public:
  ImageProbe Probe(const std::string& path) override;
  ImageFailure Convert(const std::string& path, const Rect& region, const std::string& target,
                       int64_t maxPixels) override;

  // What a walk over a PNG's chunk heads found, and the file it walked.
  struct PngWalk {
    FileIdentity file;
    PngLayout layout;
  };

 private:
  // The walk of the last Probe, taken by the next Convert: over a large PNG it is thousands of
  // reads, which the conversion need not do again. A file rewritten in place between the two
  // within one tick of the file system's clock looks unchanged; that is the same race as between
  // any walk and the decode after it, and the decoders' own limits stand behind both.
  std::optional<PngWalk> probedPng_;
};

}  // namespace vantrel
