#include "platform/common/picture_structure.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {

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

int Be16(std::string_view b, size_t at) {
  return At(b, at) << 8 | At(b, at + 1);
}

bool IsTextChunk(std::string_view type) {
  return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// Calls visit(offset, length, type) for each whole chunk up to IEND or the file's end, reading
// only their heads through head(offset); returns whether every chunk lay wholly inside the file.
// A file that ends between two chunks without IEND is left to the decoder, which takes it when
// the pixels are all there.
template <typename Head, typename Visit>
bool WalkPngChunks(uint64_t size, Head head, Visit visit) {
  for (uint64_t pos = kPngSignatureBytes; pos < size;) {
    if (size - pos < kChunkHeadBytes + kChunkCrcBytes) return false;
    const std::string_view bytes = head(pos);
    if (bytes.size() < kChunkHeadBytes) return false;
    const uint32_t length = Be32(bytes, 0);
    if (length > kPngMaxChunkLength) return false;
    if (size - pos - kChunkHeadBytes - kChunkCrcBytes < length) return false;
    const uint64_t whole = kChunkHeadBytes + uint64_t{length} + kChunkCrcBytes;
    const std::string_view type = bytes.substr(4, 4);
    visit(pos, whole, type);
    if (type == "IEND") return true;
    pos += whole;
  }
  return true;
}

template <typename Visit>
bool WalkPngChunks(std::string_view png, Visit visit) {
  return WalkPngChunks(
      png.size(),
      [png](uint64_t at) { return png.substr(static_cast<size_t>(at), kChunkHeadBytes); }, visit);
}

// Where each marker segment before the first scan starts, by code; stops at the first scan
// (whose header offset it passes to visit too) or at anything that is not a marker.
// visit(code, offset of the segment's length, length) returns false to stop.
template <typename Visit>
void WalkJpegSegments(std::string_view jpeg, Visit visit) {
  for (size_t pos = 2; pos + 4 <= jpeg.size();) {
    if (At(jpeg, pos) != 0xFF) return;
    const uint8_t code = At(jpeg, pos + 1);
    if (code == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {  // markers without length
      pos += 2;
      continue;
    }
    if (code == 0xD9) return;
    const size_t length = size_t{At(jpeg, pos + 2)} << 8 | At(jpeg, pos + 3);
    if (length < 2 || !visit(code, pos + 2, length) || code == 0xDA) return;
    pos += 2 + length;
  }
}

// Every start-of-frame marker but the ones that stand for other things (C4, C8, CC).
bool IsFrame(uint8_t code) {
  return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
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
  std::optional<Size> size;
  WalkJpegSegments(jpeg, [&](uint8_t code, size_t at, size_t length) {
    if (!IsFrame(code)) return true;
    if (length >= 7 && at + 7 <= jpeg.size()) size = Size{Be16(jpeg, at + 5), Be16(jpeg, at + 3)};
    return false;
  });
  return size;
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

PngLayout ReadPngLayout(uint64_t fileBytes,
                        const std::function<std::string_view(uint64_t offset)>& head) {
  PngLayout layout;
  layout.withoutText.push_back({0, std::min<uint64_t>(fileBytes, kPngSignatureBytes)});
  layout.sound =
      WalkPngChunks(fileBytes, head, [&](uint64_t at, uint64_t whole, std::string_view type) {
        if (IsTextChunk(type)) {
          layout.hasText = true;
          return;
        }
        ByteSpan& last = layout.withoutText.back();
        if (last.offset + last.length == at) {
          last.length += whole;
        } else {
          layout.withoutText.push_back({at, whole});
        }
      });
  return layout;
}

bool PngChunksSound(std::string_view png) {
  return WalkPngChunks(png, [](uint64_t, uint64_t, std::string_view) {});
}

bool PngHasText(std::string_view png) {
  bool text = false;
  WalkPngChunks(
      png, [&](uint64_t, uint64_t, std::string_view type) { text = text || IsTextChunk(type); });
  return text;
}

std::string PngWithoutText(std::string_view png) {
  std::string kept(png.substr(0, std::min(png.size(), kPngSignatureBytes)));
  WalkPngChunks(png, [&](uint64_t at, uint64_t length, std::string_view type) {
    if (!IsTextChunk(type))
      kept.append(png.substr(static_cast<size_t>(at), static_cast<size_t>(length)));
  });
  return kept;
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

std::optional<int64_t> JpegCoefficientBytes(std::string_view jpeg) {
  std::string_view frame;
  bool progressive = false;
  std::optional<int64_t> bytes;
  WalkJpegSegments(jpeg, [&](uint8_t code, size_t at, size_t length) {
    if (IsFrame(code) && frame.empty()) {
      frame = jpeg.substr(at + 2, length - 2);
      progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
      return true;
    }
    if (code != 0xDA) return true;
    if (frame.size() < 6) return false;
    const int components = At(frame, 5);
    if (components == 0 || frame.size() < 6 + size_t{3} * components || at + 2 >= jpeg.size())
      return false;
    const int inScan = At(jpeg, at + 2);
    if (!progressive && inScan >= components) {
      bytes = 0;
      return false;
    }
    const int64_t height = Be16(frame, 1), width = Be16(frame, 3);
    int hMax = 1, vMax = 1;
    for (int c = 0; c < components; ++c) {
      const uint8_t factors = At(frame, 6 + 3 * size_t(c) + 1);
      hMax = std::max(hMax, factors >> 4);
      vMax = std::max(vMax, factors & 0x0F);
    }
    constexpr int64_t kBlockBytes = 64 * 2;  // 64 coefficients of two bytes
    int64_t total = 0;
    for (int c = 0; c < components; ++c) {
      const uint8_t factors = At(frame, 6 + 3 * size_t(c) + 1);
      const int64_t h = std::max(1, factors >> 4), v = std::max(1, factors & 0x0F);
      // Rounded up to whole blocks of the largest sampling, as the decoder pads them.
      const int64_t across = (width * h + 8 * hMax - 1) / (8 * hMax) + h;
      const int64_t down = (height * v + 8 * vMax - 1) / (8 * vMax) + v;
      total += across * down * kBlockBytes;
    }
    bytes = total;
    return false;
  });
  return bytes;
}

}  // namespace vantrel
