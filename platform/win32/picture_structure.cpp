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

int32_t Le32(std::string_view b, size_t at) {
  return static_cast<int32_t>(uint32_t(At(b, at)) | uint32_t(At(b, at + 1)) << 8 |
                              uint32_t(At(b, at + 2)) << 16 | uint32_t(At(b, at + 3)) << 24);
}

std::optional<Size> PngSize(std::string_view png) {
  if (png.size() < 24 || png.substr(12, 4) != "IHDR") return std::nullopt;
  const uint32_t w = Be32(png, 16), h = Be32(png, 20);
  if (w > kPngMaxChunkLength || h > kPngMaxChunkLength) return std::nullopt;  // the format's bound
  return Size{static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

std::optional<Size> BmpSize(std::string_view bmp) {
  if (bmp.size() < 18) return std::nullopt;
  const uint32_t header = static_cast<uint32_t>(Le32(bmp, 14));
  if (header == 12 && bmp.size() >= 26) return Size{Le16(bmp, 18), Le16(bmp, 20)};
  if (header < 40 || bmp.size() < 54) return std::nullopt;
  const int32_t w = Le32(bmp, 18), h = Le32(bmp, 22);  // a negative height: top row first
  if (w <= 0 || h == 0 || h == INT32_MIN) return std::nullopt;
  return Size{w, h < 0 ? -h : h};
}

std::optional<Size> JpegSize(std::string_view jpeg) {
  for (size_t pos = 2; pos + 4 <= jpeg.size();) {
    if (At(jpeg, pos) != 0xFF) return std::nullopt;
    const uint8_t code = At(jpeg, pos + 1);
    if (code == 0xFF) {
      ++pos;
      continue;
    }
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {
      pos += 2;
      continue;
    }
    if (code == 0xD9 || code == 0xDA) return std::nullopt;  // no frame before the data
    const size_t length = size_t{At(jpeg, pos + 2)} << 8 | At(jpeg, pos + 3);
    // Every start-of-frame marker but the ones that stand for other things (C4, C8, CC).
    const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
    if (frame) {
      if (length < 7 || pos + 9 > jpeg.size()) return std::nullopt;
      return Size{At(jpeg, pos + 7) << 8 | At(jpeg, pos + 8),
                  At(jpeg, pos + 5) << 8 | At(jpeg, pos + 6)};
    }
    if (length < 2) return std::nullopt;
    pos += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Size> HeaderSize(ImageKind kind, std::string_view bytes) {
  std::optional<Size> size;
  switch (kind) {
    case ImageKind::Bmp:
      size = BmpSize(bytes);
      break;
    case ImageKind::Jpeg:
      size = JpegSize(bytes);
      break;
    case ImageKind::Gif:
      if (bytes.size() >= 10) size = Size{Le16(bytes, 6), Le16(bytes, 8)};
      break;
    case ImageKind::Png:
      size = PngSize(bytes);
      break;
  }
  if (size && (size->width <= 0 || size->height <= 0)) return std::nullopt;
  return size;
}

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
