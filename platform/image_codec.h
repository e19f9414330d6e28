// Decoding a picture file and storing its 2:1 part as the program's 400 x 200 bitmap.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace vantrel {

// The picture kinds the program takes, told by the file's content, never by its name.
enum class ImageKind { Bmp, Jpeg, Gif, Png };

// Why a picture was not taken or not stored; None when all went well.
enum class ImageFailure {
  None,
  CannotOpen,     // missing, a folder, or unreadable
  NotAPicture,    // the content is none of the four kinds
  Undecodable,    // one of the four kinds, but damaged, truncated or beyond the decoder
  TooLarge,       // more pixels than the limit the caller gave
  TooMuchMemory,  // decoding would take far more memory than the size of the file justifies
  CannotWrite,    // the stored file could not be written; an older one stays as it was
};

struct ImageProbe {
  ImageFailure failure = ImageFailure::None;
  ImageKind kind = ImageKind::Bmp;
  Size size;  // from the file's header; nothing is decoded
};

// Implemented by the real (Qt) and the fake layer. Knows nothing of the image list: the core
// decides which region to keep and where the result goes.
class ImageCodec {
 public:
  static constexpr int32_t kStoredWidth = 400;
  static constexpr int32_t kStoredHeight = 200;

  virtual ~ImageCodec() = default;

  // The kind and the size of the picture in path, read without decoding it.
  virtual ImageProbe Probe(const std::string& path) = 0;

  // Decodes path (the first frame of an animation), refusing a picture of more than
  // maxPixels, scales its region to kStoredWidth x kStoredHeight with averaging, and replaces
  // target with an uncompressed 24-bit bitmap file of that size. Either the whole new file is
  // there afterwards or target is untouched.
  virtual ImageFailure Convert(const std::string& path, const Rect& region,
                               const std::string& target, int64_t maxPixels) = 0;
};

}  // namespace vantrel
