/*
 * Reads the headers of PNG, GIF and JPEG files from a seekable device without decoding a pixel.
 * The four entry points share no state: each first makes a PositionKeeper and then seeks to
 * absolute offsets, so they work in any order and from any starting position. The two PNG
 * functions run the same chunk walk with different visitors, one gathering flags, the other the
 * spans to copy. The JPEG function steps from marker to marker, remembers the first frame header
 * and calculates its answer at the first scan header.
 */
#include "platform/qt/picture_structure.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

constexpr int kPngSignatureBytes = 8;
constexpr int kChunkHeadBytes = 8;  // length and type
constexpr int kChunkCrcBytes = 4;
// The format's own bound on a chunk's length.
constexpr uint32_t kPngMaxChunkLength = 0x7FFFFFFF;

// Each byte passes through uchar because a signed char of 0x80 or more would spread its sign over
// the higher bits. The caller makes sure that four bytes exist from at.
uint32_t BigEndian32(const QByteArray& b, int at) {
  return static_cast<uint32_t>(static_cast<uchar>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<uchar>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uchar>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uchar>(b[at + 3]));
}

int BigEndian16(const QByteArray& b, int at) {
  return static_cast<uchar>(b[at]) << 8 | static_cast<uchar>(b[at + 1]);
}

bool IsTextChunk(const QByteArray& type) {
  return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// Puts the device back where the caller had it, however the reading ends.
class PositionKeeper {
 public:
  // Takes the position on construction, so it must be made before the first seek.
  explicit PositionKeeper(QIODevice& device) : device_(device), pos_(device.pos()) {}
  ~PositionKeeper() { device_.seek(pos_); }
  PositionKeeper(const PositionKeeper&) = delete;
  PositionKeeper& operator=(const PositionKeeper&) = delete;

 private:
  QIODevice& device_;
  qint64 pos_;
};

// Calls visit(offset, length, type) for each chunk until IEND or the end of the file; returns
// whether every chunk lay wholly inside the file. A file that ends between two chunks without
// IEND is left to the decoder, which takes it when the pixels are all there.
template <typename Visit>
bool WalkPngChunks(QIODevice& png, Visit visit) {
  const qint64 size = png.size();
  qint64 pos = kPngSignatureBytes;
  while (pos < size) {
    if (pos + kChunkHeadBytes + kChunkCrcBytes > size) return false;
    if (!png.seek(pos)) return false;
    const QByteArray head = png.read(kChunkHeadBytes);
    if (head.size() != kChunkHeadBytes) return false;
    const uint32_t length = BigEndian32(head, 0);
    if (length > kPngMaxChunkLength) return false;
    // Summed in 64 bits, so a large stated length cannot wrap past the size check. A chunk at 8
    // with 13 data bytes ends at 8 + 8 + 13 + 4 = 33.
    const qint64 end = pos + kChunkHeadBytes + static_cast<qint64>(length) + kChunkCrcBytes;
    if (end > size) return false;
    const QByteArray type = head.mid(4, 4);
    // Visited before the IEND test, so that PngWithoutText copies IEND too.
    visit(pos, end - pos, type);
    if (type == "IEND") return true;
    pos = end;
  }
  return true;
}

}  // namespace

PngLayout ReadPngLayout(QIODevice& png) {
  const PositionKeeper keep(png);
  PngLayout layout;
  layout.sound = WalkPngChunks(png, [&](qint64, qint64, const QByteArray& type) {
    layout.hasText = layout.hasText || IsTextChunk(type);
  });
  return layout;
}

QByteArray PngWithoutText(QIODevice& png) {
  const PositionKeeper keep(png);
  png.seek(0);
  QByteArray kept = png.read(kPngSignatureBytes);
  std::vector<std::pair<qint64, qint64>> spans;
  WalkPngChunks(png, [&](qint64 at, qint64 length, const QByteArray& type) {
    if (!IsTextChunk(type)) spans.emplace_back(at, length);
  });
  for (const auto& [at, length] : spans) {
    png.seek(at);
    // A span covers length, type, data and checksum, so kept chunks stay valid without a new
    // checksum.
    kept.append(png.read(length));
  }
  return kept;
}

QSize GifScreen(QIODevice& gif) {
  const PositionKeeper keep(gif);
  gif.seek(0);
  const QByteArray head = gif.read(10);
  if (head.size() < 10) return {};
  // Little-endian, after the six signature bytes: 0x80 0x07 gives 1920.
  const int width = static_cast<uchar>(head[6]) | static_cast<uchar>(head[7]) << 8;
  const int height = static_cast<uchar>(head[8]) | static_cast<uchar>(head[9]) << 8;
  return {width, height};
}

std::optional<int64_t> JpegCoefficientBytes(QIODevice& jpeg) {
  const PositionKeeper keep(jpeg);
  const qint64 size = jpeg.size();
  qint64 pos = 2;  // after the start marker
  QByteArray frame;
  bool progressive = false;
  while (pos + 4 <= size) {
    jpeg.seek(pos);
    const QByteArray m = jpeg.read(4);
    if (m.size() < 4 || static_cast<uchar>(m[0]) != 0xFF) break;
    const auto code = static_cast<uchar>(m[1]);
    // A marker may be preceded by fill bytes of 0xFF; moving one byte lets the last of them start
    // the marker.
    if (code == 0xFF) {
      ++pos;
      continue;
    }
    // These markers stand alone, with no length field to skip by.
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {
      pos += 2;
      continue;
    }
    if (code == 0xD9) break;
    const int length = BigEndian16(m, 2);
    // The length counts its own two bytes, so a smaller one would make the read below negative.
    if (length < 2) break;
    // C4, C8 and CC lie in the same range but do not start a frame.
    const bool isFrame =
        code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
    if (isFrame && frame.isEmpty()) {
      frame = jpeg.read(length - 2);
      progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
    } else if (code == 0xDA) {
      if (frame.size() < 6) return std::nullopt;
      const int components = static_cast<uchar>(frame[5]);
      if (frame.size() < 6 + 3 * components || components == 0) return std::nullopt;
      const QByteArray scan = jpeg.read(1);
      const int inScan = scan.isEmpty() ? 0 : static_cast<uchar>(scan[0]);
      // A first scan with all components means the file is interleaved.
      if (!progressive && inScan >= components) return 0;
      const int64_t height = BigEndian16(frame, 1), width = BigEndian16(frame, 3);
      int hMax = 1, vMax = 1;
      for (int c = 0; c < components; ++c) {
        const auto factors = static_cast<uchar>(frame[6 + 3 * c + 1]);
        hMax = std::max(hMax, factors >> 4);
        vMax = std::max(vMax, factors & 0x0F);
      }
      constexpr int64_t kBlockBytes = 64 * 2;  // 64 coefficients of two bytes
      int64_t bytes = 0;
      // For 1000 x 600 with factors 2x2, 1x1, 1x1, the first component takes 127 x 77 blocks and
      // the others 64 x 39 each, 1890688 bytes together.
      for (int c = 0; c < components; ++c) {
        const auto factors = static_cast<uchar>(frame[6 + 3 * c + 1]);
        const int64_t h = std::max(1, factors >> 4), v = std::max(1, factors & 0x0F);
        // Rounded up to whole blocks of the largest sampling, as the decoder pads them.
        const int64_t across = (width * h + 8 * hMax - 1) / (8 * hMax) + h;
        const int64_t down = (height * v + 8 * vMax - 1) / (8 * vMax) + v;
        bytes += across * down * kBlockBytes;
      }
      return bytes;
    }
    pos += 2 + length;
  }
  // Reached when no scan header was found: 0 if a frame header was seen, otherwise empty.
  return frame.isEmpty() ? std::nullopt : std::optional<int64_t>(0);
}

}  // namespace vantrel
