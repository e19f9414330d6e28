#include "platform/qt/jpeg_region.h"

#include <jpeglib.h>

#include <QImage>
#include <QImageReader>
#include <QRect>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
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
// blocks themselves; any other would be resampled to the size asked. The way through Qt's
// reader, for the colour spaces libjpeg does not turn into RGB itself (CMYK).
QImage DecodeWithQt(QIODevice& device, const Piece& piece) {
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

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// libjpeg's decompressor, whose errors leave by a long jump to the one place that set it.
struct Decompressor {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  std::jmp_buf failed{};

  Decompressor() {
    info.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr common) {
      std::longjmp(reinterpret_cast<Decompressor*>(common->client_data)->failed, 1);
    };
    errors.output_message = [](j_common_ptr) {};
    info.client_data = this;  // kept by the creation, which clears the rest
    jpeg_create_decompress(&info);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

enum class Decoded { Done, Failed, NotRgb };

// The piece's rows through libjpeg itself: the rows above it are skipped (their data is read,
// not turned into pixels), those below it are never read, and only the columns the piece needs
// are turned into pixels. Everything with a destructor lives outside this function, which the
// decoder's errors leave by a long jump.
Decoded DecodeRows(Decompressor& d, std::FILE* file, const Piece& piece, int64_t memoryLimit,
                   std::vector<JSAMPLE>& row, QImage& out) {
  if (setjmp(d.failed)) return Decoded::Failed;
  jpeg_stdio_src(&d.info, file);
  // A second guard behind the estimate: the decoder itself refuses to take more.
  d.info.mem->max_memory_to_use = static_cast<long>(memoryLimit);
  jpeg_read_header(&d.info, TRUE);
  if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK)
    return Decoded::NotRgb;
  d.info.out_color_space = JCS_EXT_BGRX;  // the bytes of RGB32 on a little-endian machine
  d.info.scale_num = 1;
  d.info.scale_denom = static_cast<unsigned>(piece.scale);
  jpeg_start_decompress(&d.info);
  const int left = piece.clip.x() / piece.scale, top = piece.clip.y() / piece.scale;
  const int width = piece.clip.width() / piece.scale, height = piece.clip.height() / piece.scale;
  if (left + width > static_cast<int>(d.info.output_width) ||
      top + height > static_cast<int>(d.info.output_height))
    return Decoded::Failed;
  // Widened by a block each way beyond the whole blocks libjpeg widens it to: the smoothing
  // of the colour channels reaches one sample across the edge of a crop, which must lie
  // beyond the piece's own columns.
  const int margin = 32 / piece.scale + 1;
  const int from = std::max(0, left - margin);
  const int to = std::min(static_cast<int>(d.info.output_width), left + width + margin);
  JDIMENSION xoffset = static_cast<JDIMENSION>(from), cropped = static_cast<JDIMENSION>(to - from);
  jpeg_crop_scanline(&d.info, &xoffset, &cropped);
  const size_t shift = static_cast<size_t>(left) - xoffset;
  if (jpeg_skip_scanlines(&d.info, static_cast<JDIMENSION>(top)) != static_cast<JDIMENSION>(top))
    return Decoded::Failed;
  row.resize(static_cast<size_t>(cropped) * 4);
  JSAMPROW rows[1] = {row.data()};
  for (int y = 0; y < height; ++y) {
    if (jpeg_read_scanlines(&d.info, rows, 1) != 1) return Decoded::Failed;
    std::memcpy(out.scanLine(y), row.data() + shift * 4, static_cast<size_t>(width) * 4);
  }
  jpeg_abort_decompress(&d.info);  // the rows below the piece are not needed
  return Decoded::Done;
}

// The piece as RGB32 through libjpeg, in out; NotRgb for a colour space libjpeg does not turn
// into RGB itself. Runs on any thread: it shares nothing with the other pieces.
Decoded DecodeWithLibjpeg(const std::string& path, const Piece& piece, int64_t memoryLimit,
                          QImage& out) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Decoded::Failed;
  out = QImage(piece.clip.width() / piece.scale, piece.clip.height() / piece.scale,
               QImage::Format_RGB32);
  if (out.isNull()) return Decoded::Failed;
  std::vector<JSAMPLE> row;
  Decompressor d;
  const Decoded result = DecodeRows(d, file.get(), piece, memoryLimit, row, out);
  if (result != Decoded::Done) out = QImage();
  return result;
}

// The decoder's own rows beside its coefficients, at full scale at the most: up to four
// components of a block row of 32 pixel rows, with the rows of context around it, at two bytes
// a sample.
int64_t DecoderRowBytes(QSize full) {
  return int64_t{full.width() + 64} * 4 * 32 * 2;
}

// The decoded piece and its copy in RGB32 (the way through Qt's reader converts), and the row
// the decoder hands over.
int64_t PieceBytes(QSize full, const Piece& piece) {
  const int64_t pixels = int64_t{piece.clip.width() / piece.scale + 1} *
                         int64_t{piece.clip.height() / piece.scale + 1};
  return pixels * 8 + int64_t{full.width()} * 4;
}

}  // namespace

int JpegReduction(const Rect& region, int width, int height) {
  for (const int d : {8, 4, 2}) {
    if (region.Width() / d >= width && region.Height() / d >= height) return d;
  }
  return 1;
}

JpegRegionPlan PlanJpegRegion(QSize full, const Rect& region, int reduction, int64_t coefficients,
                              int64_t budget) {
  const std::vector<Piece> pieces = Tiling(full, region, reduction);
  const int64_t decoder = coefficients + DecoderRowBytes(full);
  for (int atOnce = static_cast<int>(pieces.size()); atOnce > 0; --atOnce) {
    // The pieces go in groups of atOnce, in their order; a group's pixels are averaged and let
    // go before the next group starts.
    int64_t most = 0;
    for (size_t first = 0; first < pieces.size(); first += static_cast<size_t>(atOnce)) {
      const size_t last = std::min(pieces.size(), first + static_cast<size_t>(atOnce));
      int64_t group = 0;
      for (size_t i = first; i < last; ++i)
        group += decoder + PieceBytes(full, pieces[i]);
      most = std::max(most, group);
    }
    if (most <= budget) {
      // What is left of the budget is shared out, so that a decoder needing a little more than
      // counted still decodes, and all of them together still stay within it.
      return {atOnce, most, decoder + (budget - most) / atOnce};
    }
  }
  return {};
}

bool AverageJpegRegion(const std::string& path, QIODevice& device, QSize full, const Rect& region,
                       int reduction, const JpegRegionPlan& plan, AreaAverager& averager) {
  if (plan.atOnce <= 0) return false;
  const std::vector<Piece> pieces = Tiling(full, region, reduction);
  const auto atOnce = static_cast<size_t>(plan.atOnce);
  for (size_t first = 0; first < pieces.size(); first += atOnce) {
    const size_t count = std::min(pieces.size() - first, atOnce);
    std::vector<Decoded> results(count, Decoded::Failed);
    std::vector<QImage> images(count);
    const auto decode = [&](size_t k) {
      results[k] = DecodeWithLibjpeg(path, pieces[first + k], plan.decoderBytes, images[k]);
    };
    // Every piece but the group's first on a thread of its own, the first on this one; a piece
    // whose thread the system refuses is decoded here in its turn. Each is averaged as soon as
    // it and all before it are there, in their order. A failure returns at once: the threads
    // still at work are joined on the way out, and what they decoded is let go.
    std::vector<std::jthread> threads(count);
    for (size_t k = 1; k < count; ++k) {
      try {
        threads[k] = std::jthread(decode, k);
      } catch (const std::system_error&) {
      }
    }
    for (size_t k = 0; k < count; ++k) {
      if (threads[k].joinable())
        threads[k].join();
      else
        decode(k);
      const Piece& piece = pieces[first + k];
      if (results[k] == Decoded::NotRgb)
        images[k] = DecodeWithQt(device, piece);
      else if (results[k] != Decoded::Done)
        return false;
      if (images[k].isNull()) return false;
      averager.Add(images[k], piece.clip.x(), piece.clip.y(), piece.scale);
      images[k] = QImage();
    }
  }
  return true;
}

}  // namespace vantrel
