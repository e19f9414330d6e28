#include "platform/win32/picture_structure.h"

#include <cstdint>

namespace vantrel::win32 {

namespace {

constexpr size_t kPngSignatureBytes = 8;
constexpr size_t kChunkHeadBytes = 8;  // length and type
constexpr size_t kChunkCrcBytes = 4;
constexpr uint32_t kPngMaxChunkLength = 0x7FFFFFFF;  // the format's own bound

uint8_t At(std::string_view b, size_t i) {
  return static_cast<uint8_t>(b[i]);
}

uint32_t Be32(std::string_view b, size_t at) {
  return uint32_t{At(b, at)} << 24 | uint32_t{At(b, at + 1)} << 16 | uint32_t{At(b, at + 2)} << 8 |
         At(b, at + 3);
}

int Le16(std::string_view b, size_t at) {
  return At(b, at) | At(b, at + 1) << 8;
}

}  // namespace

std::optional<ImageKind> SniffPictureKind(std::string_view b) {
  if (b.starts_with("BM")) return ImageKind::Bmp;
  if (b.starts_with("\xFF\xD8\xFF")) return ImageKind::Jpeg;
  if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) return ImageKind::Gif;
  if (b.starts_with(std::string_view("\x89PNG\r\n\x1A\n", 8))) return ImageKind::Png;
  return std::nullopt;
}

bool PngChunksSound(std::string_view png) {
  // A file that ends between two chunks without IEND is left to the decoder, which takes it
  // when the pixels are all there.
  for (size_t pos = kPngSignatureBytes; pos < png.size();) {
    if (png.size() - pos < kChunkHeadBytes + kChunkCrcBytes) return false;
    const uint32_t length = Be32(png, pos);
    if (length > kPngMaxChunkLength) return false;
    const size_t end = pos + kChunkHeadBytes + length + kChunkCrcBytes;
    if (end > png.size()) return false;
    if (png.substr(pos + 4, 4) == "IEND") return true;
    pos = end;
  }
  return true;
}

bool JpegIsComplete(std::string_view jpeg) {
  // Walks the marker segments to the first scan (skipping an embedded thumbnail with its own
  // end marker), then looks for the end marker after it: in the coded data an FF byte is never
  // followed by D9, so an FF D9 after the scan start can only be the end marker.
  size_t pos = 2;  // after the start marker
  size_t scan = 0;
  while (scan == 0) {
    if (pos + 4 > jpeg.size() || At(jpeg, pos) != 0xFF) return false;
    const uint8_t code = At(jpeg, pos + 1);
    if (code == 0xFF) {  // fill byte
      ++pos;
    } else if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {  // markers without length
      pos += 2;
    } else if (code == 0xD9) {
      return false;  // ended before any picture data
    } else {
      const size_t length = size_t{At(jpeg, pos + 2)} << 8 | At(jpeg, pos + 3);
      if (length < 2) return false;
      if (code == 0xDA) scan = pos + 2 + length;
      pos += 2 + length;
    }
  }
  for (size_t i = jpeg.size(); i >= scan + 2; --i) {
    if (At(jpeg, i - 2) == 0xFF && At(jpeg, i - 1) == 0xD9) return true;
  }
  return false;
}

std::optional<GifLayout> ReadGifLayout(std::string_view gif) {
  constexpr size_t kHeaderBytes = 13;
  if (gif.size() < kHeaderBytes) return std::nullopt;
  GifLayout layout;
  layout.screen = {Le16(gif, 6), Le16(gif, 8)};
  const uint8_t flags = At(gif, 10);
  size_t pos = kHeaderBytes;
  if (flags & 0x80) pos += size_t{3} << ((flags & 7) + 1);  // the global colour table
  while (pos < gif.size()) {
    const uint8_t block = At(gif, pos);
    if (block == 0x2C) {
      if (pos + 9 > gif.size()) return std::nullopt;
      const int left = Le16(gif, pos + 1), top = Le16(gif, pos + 3);
      layout.firstFrame = {left, top, left + Le16(gif, pos + 5), top + Le16(gif, pos + 7)};
      return layout;
    }
    if (block != 0x21 || pos + 2 > gif.size()) return std::nullopt;
    pos += 2;  // the introducer and the label, then sub-blocks up to an empty one
    for (;;) {
      if (pos >= gif.size()) return std::nullopt;
      const uint8_t length = At(gif, pos++);
      if (length == 0) break;
      pos += length;
    }
  }
  return std::nullopt;
}

}  // namespace vantrel::win32
