#include "platform/qt/jpeg_region.h"

#include <QImage>
#include <QImageReader>
#include <QRect>
#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

// The decoder reduces a JPEG block by block, and every pixel of a reduced block mixes all of
// the block's pixels in. A block is 8 pixels across, and up to 32 in a colour channel stored
// at a quarter of the resolution, whose smoothing back to full resolution also reaches one
// sample into the next block. A reduced pixel near a region edge that cuts a block would so
// carry rows or columns from beyond the edge. A grid this coarse lines up with every block of
// every channel.
constexpr int kGrid = 32;

int DownTo(int value, int step) {
  return value / step * step;
}

int UpTo(int value, int step) {
  return DownTo(value + step - 1, step);
}

struct Piece {
  QRect clip;  // in the picture's pixels
  int scale;   // 1 or the reduction; the clip is a whole number of reduced pixels
};

// The region's pixels at the reduction where that is exact, and full-scale strips between
// them and every edge that lies inside the picture. An edge past the block it cuts and one
// block more stays clear of both the cut block and the smoothing that reaches across; an edge
// on the picture's border has nothing beyond it, and only the last reduced pixel must be whole.
std::vector<Piece> Tiling(QSize full, const Rect& r, int reduction) {
  const Rect inner{
      r.left > 0 ? UpTo(r.left, kGrid) + kGrid : 0, r.top > 0 ? UpTo(r.top, kGrid) + kGrid : 0,
      r.right < full.width() ? DownTo(r.right, kGrid) - kGrid : DownTo(full.width(), reduction),
      r.bottom < full.height() ? DownTo(r.bottom, kGrid) - kGrid
                               : DownTo(full.height(), reduction)};
  const auto rect = [](int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
  };
  if (inner.Width() <= 0 || inner.Height() <= 0)
    return {{rect(r.left, r.top, r.right, r.bottom), 1}};
  // The top strip first: the decoder stops after it, so it costs the least.
  std::vector<Piece> pieces{{rect(r.left, r.top, r.right, inner.top), 1},
                            {rect(inner.left, inner.top, inner.right, inner.bottom), reduction},
                            {rect(r.left, inner.bottom, r.right, r.bottom), 1},
                            {rect(r.left, inner.top, inner.left, inner.bottom), 1},
                            {rect(inner.right, inner.top, r.right, inner.bottom), 1}};
  std::erase_if(pieces, [](const Piece& p) { return p.clip.isEmpty(); });
  return pieces;
}

// A clip whose corners lie on whole reduced pixels comes out of the decoder as the reduced
// blocks themselves; any other would be resampled to the size asked.
QImage Decode(QIODevice& device, const Piece& piece) {
  if (!device.seek(0)) return {};
  QImageReader reader(&device, "jpeg");
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);
  reader.setAutoTransform(false);
  reader.setClipRect(piece.clip);
  const QSize size(piece.clip.width() / piece.scale, piece.clip.height() / piece.scale);
  if (piece.scale > 1) reader.setScaledSize(size);
  QImage image = reader.read();
  if (image.size() != size) return {};
  return image.format() == QImage::Format_RGB32 ? image
                                                : image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

int JpegReduction(const Rect& region, int width, int height) {
  for (const int d : {8, 4, 2}) {
    if (region.Width() / d >= width && region.Height() / d >= height) return d;
  }
  return 1;
}

int64_t JpegRegionPieceBytes(QSize full, const Rect& region, int reduction) {
  int64_t most = 0;
  for (const Piece& piece : Tiling(full, region, reduction)) {
    // The decoder's image and its copy in RGB32, and one full row of the picture.
    const int64_t pixels = int64_t{piece.clip.width() / piece.scale + 1} *
                           int64_t{piece.clip.height() / piece.scale + 1};
    most = std::max(most, pixels * 8 + int64_t{full.width()} * 4);
  }
  return most;
}

bool AverageJpegRegion(QIODevice& device, QSize full, const Rect& region, int reduction,
                       AreaAverager& averager) {
  for (const Piece& piece : Tiling(full, region, reduction)) {
    const QImage image = Decode(device, piece);
    if (image.isNull()) return false;
    averager.Add(image, piece.clip.x(), piece.clip.y(), piece.scale);
  }
  return true;
}

}  // namespace vantrel
