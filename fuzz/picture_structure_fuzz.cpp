// Feeds arbitrary bytes to the picture-structure parser that both codecs trust before any
// decoder sees a file, and checks what its answers promise each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/common/picture_structure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)vantrel::SniffPictureKind(bytes);
  for (const vantrel::ImageKind k : {vantrel::ImageKind::Bmp, vantrel::ImageKind::Jpeg,
                                     vantrel::ImageKind::Gif, vantrel::ImageKind::Png}) {
    const std::optional<vantrel::Size> header = vantrel::HeaderSize(k, bytes);
    if (header && (header->width <= 0 || header->height <= 0)) std::abort();
  }
  // The walk over chunk heads read one by one, as from a file, says what the walk in memory says.
  const vantrel::PngLayout layout = vantrel::ReadPngLayout(
      size, [&](uint64_t at) { return bytes.substr(static_cast<size_t>(at), 8); });
  if (layout.sound != vantrel::PngChunksSound(bytes) ||
      (layout.sound && layout.hasText != vantrel::PngHasText(bytes)))
    std::abort();
  if (vantrel::PngChunksSound(bytes)) {
    // Leaving the text out keeps a sound layout sound, and leaves no text behind.
    const std::string kept = vantrel::PngWithoutText(bytes);
    if (kept.size() > size || !vantrel::PngChunksSound(kept)) std::abort();
    if (size >= 8 && vantrel::PngHasText(kept)) std::abort();
    // The spans the walk over the heads gives are those very bytes.
    std::string spliced;
    for (const vantrel::ByteSpan& span : layout.withoutText)
      spliced.append(
          bytes.substr(static_cast<size_t>(span.offset), static_cast<size_t>(span.length)));
    if (spliced != kept) std::abort();
  }
  (void)vantrel::JpegIsComplete(bytes);
  const std::optional<int64_t> coefficients = vantrel::JpegCoefficientBytes(bytes);
  if (coefficients && *coefficients < 0) std::abort();
  if (const auto gif = vantrel::ReadGifLayout(bytes)) {
    if (gif->firstFrame.right < gif->firstFrame.left) std::abort();
  }
  return 0;
}
